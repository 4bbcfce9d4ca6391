/*
 * Builds a fixed-size borderless dialog on a light grey background whose whole face is the help
 * picture, or a placeholder of the dialog's size when the picture cannot be loaded. A transparent
 * click area over the picture's close link accepts the dialog, and Escape is swallowed so it
 * cannot reject it.
 */
#include "ui/TFMhelp.h"

#include "ui/ClickArea.h"
#include "ui/ImageList.h"
#include "ui/PictureBox.h"

#include <QKeyEvent>

namespace ravokit {

TFMhelp::TFMhelp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FMhelp"));
    setWindowTitle(QStringLiteral("FMhelp"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xEB, 0xEB, 0xEB));
    setPalette(p);

    Image1 = new PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    QImage help = ImageList::loadPicture(QStringLiteral("help"));
    Image1->setPicture(help.isNull() ? ImageList::placeholder(QSize(kWidth, kHeight)) : help);
    Image1->move(0, 0);

    Image2 = new ClickArea(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // The picture sits at 0,0, so the close link's picture coordinates are also the dialog's.
    Image2->setGeometry(728, 6, 169, 25);
    Image2->setCursor(Qt::PointingHandCursor);
    connect(Image2, &ClickArea::clicked, this, &TFMhelp::Image2Click);
}

void TFMhelp::Image2Click() { accept(); }

void TFMhelp::keyPressEvent(QKeyEvent* event)
{
    // Only the close link closes the window; Escape does not.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ravokit
