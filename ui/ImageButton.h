#pragma once

#include "ui/ImageList.h"

#include <QAbstractButton>

namespace ravokit {

/// A button drawn from three pictures of an image list: the normal picture at
/// rest (also while disabled), the hot picture while the mouse is over it and
/// the down picture while it is pressed.
class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    ImageButton(const ImageList& images, QWidget* parent);

    void setImages(int normal, int hot, int down);
    void setNormalImage(int index);
    int normalImage() const { return normal_; }
    int hotImage() const { return hot_; }
    int downImage() const { return down_; }
    /// The index of the picture the button shows now.
    int shownImage() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ImageList images_;  // a shallow copy: the pictures are shared, not duplicated
    int normal_ = 0;
    int hot_ = 0;
    int down_ = 0;
    bool hovered_ = false;
};

}  // namespace ravokit
