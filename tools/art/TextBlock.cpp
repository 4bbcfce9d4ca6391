/*
 * Turns starred markup into plain text plus bold ranges, then lays it out with QTextLayout,
 * wrapped at a fixed width with one line per linePitch. The constructor lays the text out once,
 * only to count lines for height(). draw lays it out again from the same stored fields, so both
 * see the same line breaks.
 */
#include "TextBlock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace artgen {

namespace {

void layOut(QTextLayout& layout, const QString& text, const QFont& font, const std::vector<std::pair<int, int>>& bold,
            qreal width, qreal linePitch)
{
    layout.setText(text);
    layout.setFont(font);
    QList<QTextLayout::FormatRange> formats;
    for (const auto& [start, length] : bold) {
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = length;
        range.format.setFontWeight(QFont::Bold);
        formats.append(range);
    }
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    // Each line goes to the next multiple of linePitch whatever its own height, so bold or tall
    // runs never change the spacing.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += linePitch;
    }
    layout.endLayout();
}

}  // namespace

TextBlock::TextBlock(const QString& markup, const QFont& font, qreal width, qreal linePitch)
    : font_(font), width_(width), linePitch_(linePitch)
{
    int boldStart = -1;
    for (QChar ch : markup) {
        if (ch == QLatin1Char('*')) {
            if (boldStart < 0) {
                // Ranges count characters of the plain text, since stars are dropped: "a *bc* d"
                // gives start 2, length 2. A star left open at the end adds no range.
                boldStart = int(text_.size());
            } else {
                bold_.emplace_back(boldStart, int(text_.size()) - boldStart);
                boldStart = -1;
            }
            continue;
        }
        text_ += ch;
    }
    QTextLayout layout;
    layOut(layout, text_, font_, bold_, width_, linePitch_);
    lineCount_ = layout.lineCount();
}

qreal TextBlock::height() const
{
    return lineCount_ * linePitch_;
}

void TextBlock::draw(QPainter& p, const QPointF& topLeft, const QColor& ink) const
{
    QTextLayout layout;
    layOut(layout, text_, font_, bold_, width_, linePitch_);
    p.save();
    p.setPen(ink);
    // Centre the font's own line box in the pitch, so that the text sits in
    // the middle of each line whatever the pitch.
    const qreal shift = (linePitch_ - QFontMetricsF(font_).height()) / 2.0;
    // With a pitch of 20 and a font height of 16, the shift is 2 pixels down.
    layout.draw(&p, topLeft + QPointF(0, shift));
    p.restore();
}

}  // namespace artgen
