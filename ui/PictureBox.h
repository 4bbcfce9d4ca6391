#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

namespace ravokit {

/// A picture control: shows a picture at its natural size (the control takes
/// that size) or stretched to the control, pixel for pixel without smoothing.
/// Pixels of the key colour are transparent. Carries a tag for its owner.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setKeyColor(std::optional<QRgb> key);
    void setStretch(bool stretch);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

signals:
    void clicked();
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void rebuild();

    QImage picture_;
    QImage shown_;  // the picture with its key colour made transparent
    std::optional<QRgb> key_;
    bool stretch_ = false;
    int tag_ = 0;
};

}  // namespace ravokit
