/*
 * Keeps the picture as given next to a copy that is actually drawn. Each setter stores its value
 * and calls rebuild(), which converts the picture to ARGB32, clears every pixel whose red, green
 * and blue match the key, resizes the control to the picture unless stretching, and schedules a
 * repaint. paintEvent draws only that copy, either over the whole control or at its top left. A
 * click is a left-button release inside the control; the press is accepted so it is not passed on
 * to the parent.
 */
#include "ui/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace ravokit {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    rebuild();
}

void PictureBox::setKeyColor(std::optional<QRgb> key)
{
    key_ = key;
    rebuild();
}

void PictureBox::setStretch(bool stretch)
{
    stretch_ = stretch;
    rebuild();
}

void PictureBox::rebuild()
{
    // Rebuilt from the untouched picture each time, so changing or dropping the key brings back
    // pixels an earlier key cleared.
    shown_ = picture_.convertToFormat(QImage::Format_ARGB32);
    if (key_) {
        // Alpha plays no part in the match: the key is made opaque here and each pixel is made
        // opaque before comparing, e.g. key 0x00FF00FF and pixel 0x80FF00FF both become
        // 0xFFFF00FF, so the pixel is cleared to fully transparent.
        const QRgb key = qRgb(qRed(*key_), qGreen(*key_), qBlue(*key_));
        for (int y = 0; y < shown_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown_.scanLine(y));
            for (int x = 0; x < shown_.width(); ++x) {
                if ((line[x] | 0xFF000000u) == key)
                    line[x] = 0;
            }
        }
    }
    // A null picture leaves the control's size as it was.
    if (!stretch_ && !picture_.isNull())
        resize(picture_.size());
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (shown_.isNull())
        return;
    QPainter painter(this);
    if (stretch_)
        painter.drawImage(rect(), shown_);
    else
        painter.drawImage(0, 0, shown_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the control and released outside it is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    QWidget::mouseMoveEvent(event);
}

}  // namespace ravokit
