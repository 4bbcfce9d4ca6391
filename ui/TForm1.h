#pragma once

#include <QWidget>

namespace ravokit {

struct ProgramState;

/// The preview overlay: an invisible widget laid over the whole main window
/// while a preview plays; it paints nothing and takes every click, which
/// stops the preview, and every key, so nothing under it changes meanwhile.
/// Hidden otherwise.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(QWidget* mainWindow, ProgramState& state);

public slots:
    void FormClick();

signals:
    /// FormClick has stopped the preview.
    void stopped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    ProgramState& state_;
};

}  // namespace ravokit
