#pragma once

#include <QWidget>

namespace ravokit {

struct ProgramState;

/// The preview overlay: an invisible widget laid over the whole main window
/// while a preview plays; it paints nothing and takes every click, which
/// stops the preview. Hidden otherwise.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(QWidget* mainWindow, ProgramState& state);

public slots:
    void FormClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ProgramState& state_;
};

}  // namespace ravokit
