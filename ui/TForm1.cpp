#include "ui/TForm1.h"

#include "ui/ProgramState.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ravokit {

TForm1::TForm1(QWidget* mainWindow, ProgramState& state) : QWidget(mainWindow), state_(state)
{
    setObjectName(QStringLiteral("Form1"));
    setGeometry(mainWindow->rect());
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void TForm1::FormClick()
{
    state_.stopPlaying();
    state_.StopAll = true;
    hide();
    emit stopped();
}

void TForm1::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TForm1::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FormClick();
}

void TForm1::keyPressEvent(QKeyEvent* event) { event->accept(); }

// Tab stays on the overlay instead of moving the focus to a control under it.
bool TForm1::focusNextPrevChild(bool) { return false; }

}  // namespace ravokit
