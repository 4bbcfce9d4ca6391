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
    setToolTip(QString());
    hide();
}

void SendStatus::showSending(std::size_t done, std::size_t total)
{
    done_ = done;
    total_ = total;
    show(State::Sending, tr("Saving to the badge: %1 of %2 reports sent").arg(done).arg(total));
}

void SendStatus::showSaved() { show(State::Saved, tr("Messages saved to the badge.")); }

void SendStatus::showFailed(const QString& why) { show(State::Failed, why); }

void SendStatus::show(State state, const QString& text)
{
    state_ = state;
    text_ = text;
    // The full words, should the line be too short for them.
    setToolTip(state == State::Sending ? QString() : text);
    setVisible(true);
    update();
}

void SendStatus::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRect area = rect();

    if (state_ == State::Sending) {
        const QRectF track(area.right() + 1 - kBarWidth, (area.height() - kBarHeight) / 2.0, kBarWidth, kBarHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTrack);
        painter.drawRoundedRect(track, kBarHeight / 2.0, kBarHeight / 2.0);
        if (total_ > 0 && done_ > 0) {
            QRectF filled = track;
            filled.setWidth(track.width() * double(std::min(done_, total_)) / double(total_));
            painter.setBrush(kRed);
            painter.drawRoundedRect(filled, kBarHeight / 2.0, kBarHeight / 2.0);
        }
        area.setRight(int(track.left()) - kGap);
    } else {
        // A mark before the words: a tick for saved, a cross for failed.
        const QString mark = state_ == State::Saved ? QStringLiteral("\u2713") : QStringLiteral("\u2715");
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        const QString words = fontMetrics().elidedText(
            text_, Qt::ElideRight, area.width() - boldMetrics.horizontalAdvance(mark) - kGap / 2);
        const int wordsWidth = fontMetrics().horizontalAdvance(words);
        const int markLeft = area.right() + 1 - wordsWidth - kGap / 2 - boldMetrics.horizontalAdvance(mark);
        painter.setFont(bold);
        painter.setPen(kRed);
        painter.drawText(QRect(markLeft, 0, area.right() - markLeft, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         mark);
        painter.setFont(font());
        painter.setPen(state_ == State::Saved ? kDarkGrey : kRed);
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, words);
        return;
    }
    painter.setPen(kDarkGrey);
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                     fontMetrics().elidedText(text_, Qt::ElideRight, area.width()));
}

}  // namespace ravokit
