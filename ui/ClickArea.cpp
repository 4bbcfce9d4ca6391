/*
 * A transparent widget accepts presses and emits clicked() when a left-button release lands inside
 * its own rectangle.
 */
#include "ui/ClickArea.h"

#include <QMouseEvent>

namespace ravokit {

ClickArea::ClickArea(QWidget* parent) : QWidget(parent) {}

void ClickArea::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ClickArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace ravokit
