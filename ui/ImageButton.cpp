/*
 * Paints one picture of a shared image list, chosen by the button's state. The set methods store
 * indexes and repaint, and the enter and leave handlers track hovering.
 */
#include "ui/ImageButton.h"

#include "ui/ImageList.h"

#include <QPainter>

namespace ravokit {

ImageButton::ImageButton(const ImageList& images, QWidget* parent) : QAbstractButton(parent), images_(images)
{
    // NoFocus keeps the button from ever taking keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

void ImageButton::setImages(int normal, int hot, int down)
{
    normal_ = normal;
    hot_ = hot;
    down_ = down;
    update();
}

void ImageButton::setNormalImage(int index)
{
    normal_ = index;
    update();
}

// Disabled wins over pressed, and pressed wins over hovered; a disabled button shows the normal
// picture even under the mouse.
int ImageButton::shownImage() const
{
    if (!isEnabled())
        return normal_;
    if (isDown())
        return down_;
    return hovered_ ? hot_ : normal_;
}

QSize ImageButton::sizeHint() const { return images_.size(); }

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, images_.pixmap(shownImage()));
}

void ImageButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace ravokit
