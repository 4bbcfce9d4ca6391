#pragma once

#include <QWidget>

namespace ravokit {

/// An invisible area that takes the clicks landing on it: the row selection
/// overlays and the help window's close area.
class ClickArea : public QWidget {
    Q_OBJECT
public:
    explicit ClickArea(QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace ravokit
