/*
 * Draws a one-line status whose look follows a state set through the show helpers. Each helper
 * stores the state and the words, sets the tooltip and repaints; clear() returns to Idle and hides
 * the line. While sending, paintEvent draws a grey track at the right edge, filled in red in
 * proportion to done over total, with the words right-aligned before it. Any other state gets a
 * red disc with a tick, an exclamation mark or a cross, followed by the words at the right edge.
 */
#include "ui/SendStatus.h"

#include "ui/UiFonts.h"

#include <QPainter>

#include <algorithm>

namespace ravokit {

namespace {

const QColor kDarkGrey(0x3C, 0x3C, 0x3C);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kTrack(0xD2, 0xD2, 0xD2);

// The bar is as wide as the save-to-badge button above it.
constexpr int kBarWidth = 185;
constexpr int kBarHeight = 6;
constexpr int kGap = 10;
constexpr int kMark = 13;  // the disc before the outcome

}  // namespace

SendStatus::SendStatus(QWidget* parent) : QWidget(parent)
{
    setFont(uiFont(12));
    hide();
}

void SendStatus::clear()
{
    state_ = State::Idle;
    text_.clear();
    done_ = total_ = 0;
    // The tooltip is cleared too, so a hidden line left from the last save shows no hover text.
    setToolTip(QString());
    hide();
}

void SendStatus::showSending(std::size_t done, std::size_t total)
{
    done_ = done;
    total_ = total;
    // The counts go into the words as numbers, e.g. showSending(3, 12) reads "3 of 12 reports
    // sent".
    show(State::Sending, tr("Saving to the badge: %1 of %2 reports sent").arg(done).arg(total));
}

void SendStatus::showSaved() { show(State::Saved, tr("Messages saved to the badge.")); }

void SendStatus::showFailed(const QString& why) { show(State::Failed, why); }

void SendStatus::showWarning(const QString& what) { show(State::Warning, what); }

void SendStatus::show(State state, const QString& text)
{
    state_ = state;
    text_ = text;
    // The full words, should the line be too short for them.
    setToolTip(state == State::Sending ? QString() : text);
    // This class's own show(State, text) hides QWidget::show(), so visibility is set directly.
    setVisible(true);
    update();
}

void SendStatus::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();

    if (state_ == State::Sending) {
        // The track's right edge is the widget's right edge, since right() is width minus one, and
        // it is centred vertically: in a 20-pixel-high line it spans y 7 to 13.
        const QRectF track(area.right() + 1 - kBarWidth, (area.height() - kBarHeight) / 2.0, kBarWidth, kBarHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTrack);
        painter.drawRoundedRect(track, kBarHeight / 2.0, kBarHeight / 2.0);
        // Nothing is filled at zero done, and a zero total would divide by zero.
        if (total_ > 0 && done_ > 0) {
            QRectF filled = track;
            // done is capped at total so the fill never runs past the track: 3 of 12 fills 185 × 3
            // / 12 = 46.25 pixels.
            filled.setWidth(track.width() * double(std::min(done_, total_)) / double(total_));
            painter.setBrush(kRed);
            painter.drawRoundedRect(filled, kBarHeight / 2.0, kBarHeight / 2.0);
        }
        QRect words = area;
        // The words end kGap pixels left of the track and lose their end when the space is too
        // narrow.
        words.setRight(int(track.left()) - kGap);
        painter.setPen(kDarkGrey);
        painter.drawText(words, Qt::AlignRight | Qt::AlignVCenter,
                         fontMetrics().elidedText(text_, Qt::ElideRight, words.width()));
        return;
    }

    // The outcome: a red disc with a white tick (saved), cross (failed) or
    // exclamation mark (warning), then the words. Too long, they lose their
    // middle (mostly a file's path), so that the reason at the end stays.
    const QString words = fontMetrics().elidedText(text_, Qt::ElideMiddle, area.width() - kMark - kGap / 2);
    const int wordsWidth = fontMetrics().horizontalAdvance(words);
    // The disc sits just left of the right-aligned words: with words 100 pixels wide in a
    // 400-pixel line, its left edge is 400 − 100 − 5 − 13 = 282.
    const QRectF disc(area.right() + 1 - wordsWidth - kGap / 2 - kMark, (area.height() - kMark) / 2.0, kMark, kMark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    painter.drawEllipse(disc);
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF c = disc.center();
    if (state_ == State::Saved) {
        const QPointF tick[] = {c + QPointF(-3.2, 0.2), c + QPointF(-0.9, 2.5), c + QPointF(3.3, -2.4)};
        painter.drawPolyline(tick, 3);
    } else if (state_ == State::Warning) {
        painter.drawLine(c + QPointF(0, -3.4), c + QPointF(0, 0.8));
        painter.drawPoint(c + QPointF(0, 3.4));
    } else {
        painter.drawLine(c + QPointF(-2.4, -2.4), c + QPointF(2.4, 2.4));
        painter.drawLine(c + QPointF(-2.4, 2.4), c + QPointF(2.4, -2.4));
    }
    // Saved words are dark grey; failure and warning words are red like the disc.
    painter.setPen(state_ == State::Saved ? kDarkGrey : kRed);
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, words);
}

}  // namespace ravokit
