#pragma once

#include <QDialog>

namespace ravokit {

class ClickArea;
class PictureBox;

/// The help window: a borderless picture of operating instructions, shown
/// modally over the main window and closed only by its close link.
class TFMhelp : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 904;
    static constexpr int kHeight = 679;

    explicit TFMhelp(QWidget* parent);

    PictureBox* Image1;
    /// Transparent area over the picture's close link.
    ClickArea* Image2;

public slots:
    void Image2Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ravokit
