#include "ui/TForm1.h"

#include "ui/ProgramState.h"

#include <QMouseEvent>

namespace ravokit {

TForm1::TForm1(QWidget* mainWindow, ProgramState& state) : QWidget(mainWindow), state_(state)
{
    setObjectName(QStringLiteral("Form1"));
    setGeometry(mainWindow->rect());
    hide();
}

void TForm1::FormClick()
{
    state_.Playing = false;
    state_.StopAll = true;
    hide();
}

void TForm1::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TForm1::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FormClick();
}

}  // namespace ravokit
