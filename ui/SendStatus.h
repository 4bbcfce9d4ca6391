#pragma once

#include <QWidget>

#include <cstddef>

namespace ravokit {

/// One line under the save-to-badge button telling how saving to the badge
/// goes: while sending, a progress bar with the reports sent out of the
/// total; afterwards, that the messages were saved or why sending failed.
/// Between saves it may warn of something that spoils what would be sent.
/// Right-aligned, so that it ends under the button; hidden until needed.
class SendStatus : public QWidget {
    Q_OBJECT
public:
    enum class State { Idle, Sending, Saved, Failed, Warning };

    explicit SendStatus(QWidget* parent);

    /// Hides the line (a new save begins).
    void clear();
    /// Reports `done` of `total` sent so far.
    void showSending(std::size_t done, std::size_t total);
    /// Every report was written.
    void showSaved();
    /// Sending failed; `why` says at which report and for what reason.
    void showFailed(const QString& why);
    /// Something the user should know before saving, such as a font that
    /// cannot be read.
    void showWarning(const QString& what);

    State state() const { return state_; }
    /// The words the line shows now (without the bar).
    QString text() const { return text_; }
    std::size_t done() const { return done_; }
    std::size_t total() const { return total_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void show(State state, const QString& text);

    State state_ = State::Idle;
    QString text_;
    std::size_t done_ = 0;
    std::size_t total_ = 0;
};

}  // namespace ravokit
