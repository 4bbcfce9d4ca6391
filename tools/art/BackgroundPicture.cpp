/*
 * Paints the main window's background into a fixed-size RGB image: the brand text at the top left,
 * then one band for each of three message rows whose positions come from layout::kRows and the
 * layout constants. Each band carries only what surrounds the live controls: headings, a number
 * badge, dividers between the button groups, a hairline round the text field and a tray behind the
 * icon palette. The picture therefore has to move in step with the layout values the window uses.
 * render is the only entry point and owns its painter.
 */
#include "BackgroundPicture.h"

#include "ArtStyle.h"
#include "WindowLayout.h"

#include <QFontMetricsF>
#include <QPainter>

namespace artgen {

namespace {

const QColor kBandLine{0xD9, 0xD9, 0xD9};
const QColor kFieldLine{0xC4, 0xC4, 0xC4};
const QColor kDivider{0xE6, 0xE6, 0xE6};

// Draws s with its baseline at y = baseline. x is taken as the left edge, the centre or the right
// edge, shifted by the measured advance width. Only exactly AlignHCenter or AlignRight shift; any
// other value, including combined flags, draws left-aligned.
void text(QPainter& p, const QString& s, const QFont& f, const QColor& c, qreal x, qreal baseline,
          Qt::Alignment align = Qt::AlignLeft)
{
    const qreal w = QFontMetricsF(f).horizontalAdvance(s);
    if (align == Qt::AlignHCenter)
        x -= w / 2.0;
    else if (align == Qt::AlignRight)
        x -= w;
    p.setFont(f);
    p.setPen(c);
    p.drawText(QPointF(x, baseline), s);
}

qreal groupCentre(const std::array<int, 3>& lefts)
{
    // Midway between the first button's left edge and the last button's right edge. For lefts 100,
    // 160, 220 and a button size of 50: (100 + 220 + 50) / 2 = 185.
    return (lefts.front() + lefts.back() + layout::kChoiceSize) / 2.0;
}

void drawBrand(QPainter& p)
{
    text(p, QStringLiteral("Ravokit"), style::font(30, true), style::kInk, 22, 38);
    text(p, QStringLiteral("LED name badge editor"), style::font(12), style::kSoftText, 24, 56);
}

void drawBand(QPainter& p, int index, const layout::Row& row)
{
    using namespace layout;
    const qreal top = row.bandTop;

    // Headings stand on the panel just above the band, clear of the buttons.
    const qreal baseline = top - 7;
    // index is zero-based, so the first band reads "Message 1".
    text(p, QStringLiteral("Message %1").arg(index + 1), style::font(14, true), style::kInk, kBandLeft + 2, baseline);
    const QFont heading = style::font(12, true);
    text(p, QStringLiteral("Font"), heading, style::kSoftText, groupCentre(kFontLefts), baseline, Qt::AlignHCenter);
    text(p, QStringLiteral("Mode"), heading, style::kSoftText, groupCentre(kModeLefts), baseline, Qt::AlignHCenter);
    text(p, QStringLiteral("Speed"), heading, style::kSoftText, groupCentre(kSpeedLefts), baseline, Qt::AlignHCenter);

    p.setPen(QPen(kBandLine, 1));
    p.setBrush(style::kSurface);
    // The half-pixel offset and the one-pixel shrink centre the 1-pixel line on whole pixels,
    // keeping the border inside the band's box rather than straddling its edge.
    p.drawRoundedRect(QRectF(kBandLeft + 0.5, top + 0.5, kBandWidth - 1, kBandHeight - 1), 8, 8);

    // The message number, in the free corner left of the font buttons.
    const QPointF badge(kBandLeft + 26, row.buttonTop + kChoiceSize / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(style::kInk);
    p.drawEllipse(badge, 14, 14);
    const QFont digit = style::font(16, true);
    // The baseline sits half a cap height below the disc's centre so the digit looks vertically
    // centred; the extra 0.5 nudges it right.
    text(p, QString::number(index + 1), digit, Qt::white, badge.x() + 0.5,
         badge.y() + QFontMetricsF(digit).capHeight() / 2.0, Qt::AlignHCenter);

    // Thin dividers between the three button groups.
    p.setPen(QPen(kDivider, 1));
    // Each divider sits midway between the right edge of one group's last button and the left edge
    // of the next group's first, and stops 4 pixels short of the button top and bottom.
    for (qreal x : {(kFontLefts.back() + kChoiceSize + kModeLefts.front()) / 2.0,
                    (kModeLefts.back() + kChoiceSize + kSpeedLefts.front()) / 2.0})
        p.drawLine(QPointF(x + 0.5, row.buttonTop + 4), QPointF(x + 0.5, row.buttonTop + kChoiceSize - 4));

    // A hairline round the text field, which itself is borderless white.
    const QRectF field(kFieldLeft, row.fieldTop, kFieldWidth, row.fieldHeight);
    p.setPen(QPen(kFieldLine, 1));
    p.setBrush(style::kSurface);
    // The field is grown by 2.5 on each side so the 1-pixel line falls just outside the area the
    // live text field covers.
    p.drawRoundedRect(field.adjusted(-2.5, -2.5, 2.5, 2.5), 3, 3);
    const QFont label = style::font(12, true);
    text(p, QStringLiteral("Text"), label, style::kSoftText, kFieldLeft - 12,
         field.center().y() + QFontMetricsF(label).capHeight() / 2.0, Qt::AlignRight);

    // One grey tray holds the icon palette and its two arrows.
    constexpr int pad = 5;
    // The tray runs from pad left of the left arrow to pad right of the right arrow's far edge,
    // and reaches 4 pixels beyond the palette at top and bottom.
    const QRectF tray(kLeftArrowLeft - pad, row.paletteTop - 4,
                      kRightArrowLeft + kArrowSize + pad - (kLeftArrowLeft - pad), kPaletteHeight + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(style::kPanel);
    p.drawRoundedRect(tray, 6, 6);
}

}  // namespace

QImage BackgroundPicture::render()
{
    QImage image(906, 680, QImage::Format_RGB32);
    image.fill(style::kPanel);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawBrand(p);
    // One band per entry of layout::kRows; i is passed only for the numbering.
    for (int i = 0; i < 3; ++i)
        drawBand(p, i, layout::kRows[i]);
    p.end();
    return image;
}

}  // namespace artgen
