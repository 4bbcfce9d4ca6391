/*
 * Draws the pictograms of the buttons and pictures with a QPainter. Each static function saves the
 * painter, turns on antialiasing, draws strokes or text around the centre of its box and restores
 * the painter, so the caller's pen, brush and font come back unchanged. Three helpers in the
 * unnamed namespace share the work: a round-capped pen, text centred on an x, and a baseline that
 * centres capitals on a y. Most pictograms use fixed pixel offsets from the box centre, so the box
 * only places them. play, upload, help and pageChevron scale with the box, and closeMark scales
 * with its radius.
 */
#include "Pictograms.h"

#include "ArtStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace artgen {

namespace {

// Round caps and joins give line ends and polyline corners a rounded shape instead of a square
// cut.
QPen strokePen(const QColor& ink, qreal width)
{
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws text centred on x with its baseline on y.
void centredText(QPainter& p, const QString& text, const QFont& font, qreal x, qreal baseline, const QColor& ink)
{
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(ink);
    // The text starts half its advance width left of x: an advance of 20 at x = 50 starts the text
    // at 40.
    p.drawText(QPointF(x - fm.horizontalAdvance(text) / 2.0, baseline), text);
}

// The baseline that centres the cap height of font on y.
qreal capBaseline(const QFont& font, qreal y)
{
    // Cap tops lie at the baseline minus the cap height, so adding half the cap height centres
    // them on y: cap height 8 at y = 30 gives baseline 34 and cap tops at 26.
    return y + QFontMetricsF(font).capHeight() / 2.0;
}

}  // namespace

void Pictograms::letterA(QPainter& p, const QRectF& box, const QColor& ink, int pixelSize, qreal baseline)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Only the box's horizontal centre is used here; the vertical place comes from the caller's
    // baseline.
    centredText(p, QStringLiteral("A"), style::font(pixelSize, true), box.center().x(), baseline, ink);
    p.restore();
}

void Pictograms::rollLeft(QPainter& p, const QRectF& box, const QColor& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = box.center();
    const QFont f = style::font(12, true);
    // The capitals are centred 5 pixels above the box centre and shifted 1 pixel right, leaving
    // room for the arrow 8 pixels below the centre.
    centredText(p, QStringLiteral("ABC"), f, c.x() + 1, capBaseline(f, c.y() - 5), ink);
    p.setPen(strokePen(ink, 2.2));
    const qreal y = c.y() + 8;
    // The shaft is 24 pixels long, centred on the box. The polyline then adds the arrowhead at its
    // left end, reaching 5 pixels back and 5 up and down.
    p.drawLine(QPointF(c.x() + 12, y), QPointF(c.x() - 12, y));
    p.drawPolyline(QPolygonF({QPointF(c.x() - 7, y - 5), QPointF(c.x() - 12, y), QPointF(c.x() - 7, y + 5)}));
    p.restore();
}

void Pictograms::staticText(QPainter& p, const QRectF& box, const QColor& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = box.center();
    p.setPen(QPen(ink, 2.0));
    p.setBrush(Qt::NoBrush);
    // The frame is 32 by 20 pixels, centred on the box centre, with the 11-pixel text centred
    // inside it.
    p.drawRoundedRect(QRectF(c.x() - 16, c.y() - 10, 32, 20), 3, 3);
    const QFont f = style::font(11, true);
    centredText(p, QStringLiteral("ABC"), f, c.x(), capBaseline(f, c.y()), ink);
    p.restore();
}

void Pictograms::flash(QPainter& p, const QRectF& box, const QColor& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = box.center();
    const QFont f = style::font(11, true);
    centredText(p, QStringLiteral("ABC"), f, c.x(), capBaseline(f, c.y()), ink);
    p.setPen(strokePen(ink, 2.0));
    // Rays on both sides and above and below the text.
    for (int side : {-1, 1}) {
        // side is -1 on the left and 1 on the right, so each pass draws mirrored rays. There is a
        // level ray starting 15.5 pixels from the centre, a slanted ray above it and one below it,
        // and a short ray over and under the text 6 to 7 pixels off the centre line.
        const qreal x = c.x() + side * 15.5;
        p.drawLine(QPointF(x, c.y()), QPointF(x + side * 5, c.y()));
        p.drawLine(QPointF(x - side * 1.5, c.y() - 6), QPointF(x + side * 2.5, c.y() - 10));
        p.drawLine(QPointF(x - side * 1.5, c.y() + 6), QPointF(x + side * 2.5, c.y() + 10));
        p.drawLine(QPointF(c.x() + side * 6, c.y() - 10), QPointF(c.x() + side * 7, c.y() - 15));
        p.drawLine(QPointF(c.x() + side * 6, c.y() + 10), QPointF(c.x() + side * 7, c.y() + 15));
    }
    // The middle rays above and below the text lie on the centre line, so they are drawn once
    // outside the loop.
    p.drawLine(QPointF(c.x(), c.y() - 10), QPointF(c.x(), c.y() - 15));
    p.drawLine(QPointF(c.x(), c.y() + 10), QPointF(c.x(), c.y() + 15));
    p.restore();
}

void Pictograms::chevrons(QPainter& p, const QRectF& box, const QColor& ink, int count)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(strokePen(ink, 3.0));
    const qreal depth = 7.0, half = 8.0, step = 8.0;
    // The group is one chevron deep plus one step for each further chevron. For count 3 that is 7
    // + 2 * 8 = 23, so the first chevron starts 11.5 pixels left of the centre and the group stays
    // centred. A count below 1 draws nothing.
    const qreal width = depth + (count - 1) * step;
    const QPointF c = box.center();
    qreal x = c.x() - width / 2.0;
    for (int i = 0; i < count; ++i, x += step)
        p.drawPolyline(QPolygonF({QPointF(x, c.y() - half), QPointF(x + depth, c.y()), QPointF(x, c.y() + half)}));
    p.restore();
}

void Pictograms::play(QPainter& p, const QRectF& box, const QColor& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    const QPointF c = box.center();
    const qreal h = box.height() / 2.0;
    // w is 0.8 of the box height. Putting the base a third of w left of the centre and the tip two
    // thirds right puts the triangle's centroid on the box centre. A box 20 high gives h = 10 and
    // w = 16, with the base at -5.33 and the tip at +10.67.
    const qreal w = h * 1.6;
    p.drawPolygon(QPolygonF({QPointF(c.x() - w / 3.0, c.y() - h), QPointF(c.x() + 2 * w / 3.0, c.y()),
                             QPointF(c.x() - w / 3.0, c.y() + h)}));
    p.restore();
}

void Pictograms::upload(QPainter& p, const QRectF& box, const QColor& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(strokePen(ink, 2.2));
    const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
    const qreal cx = l + w / 2.0;
    // Parts are placed by fractions of the box. The shaft runs from the top to 62% down, and the
    // head closes on it at 63%. The tray runs down both sides from 62% and along the bottom edge.
    p.drawLine(QPointF(cx, t), QPointF(cx, t + h * 0.62));
    p.drawPolyline(QPolygonF({QPointF(cx - w * 0.27, t + h * 0.36), QPointF(cx, t + h * 0.63),
                              QPointF(cx + w * 0.27, t + h * 0.36)}));
    p.drawPolyline(QPolygonF({QPointF(l, t + h * 0.62), QPointF(l, t + h), QPointF(l + w, t + h),
                              QPointF(l + w, t + h * 0.62)}));
    p.restore();
}

void Pictograms::help(QPainter& p, const QRectF& box, const QColor& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = box.center();
    // Subtracting half the 3-pixel pen keeps the ring's stroke inside the box: a 24 by 24 box
    // gives r = 10.5.
    const qreal r = std::min(box.width(), box.height()) / 2.0 - 1.5;
    p.setPen(QPen(ink, 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    // The glyph's pixel size is 1.5 times the radius, truncated: r = 10.5 gives 15.
    const QFont f = style::font(int(r * 1.5), true);
    centredText(p, QStringLiteral("?"), f, c.x(), capBaseline(f, c.y()), ink);
    p.restore();
}

void Pictograms::pageChevron(QPainter& p, const QRectF& box, const QColor& ink, bool right, qreal width)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(strokePen(ink, width));
    const QPointF c = box.center();
    // The chevron fills the box. Its two ends sit at the top and bottom of one side edge and its
    // point at the middle of the other side edge, with s choosing which side. Half the pen width
    // can stand outside the box.
    const qreal d = box.width() / 2.0, h = box.height() / 2.0;
    const qreal s = right ? 1.0 : -1.0;
    p.drawPolyline(QPolygonF({QPointF(c.x() - s * d, c.y() - h), QPointF(c.x() + s * d, c.y()),
                              QPointF(c.x() - s * d, c.y() + h)}));
    p.restore();
}

void Pictograms::closeMark(QPainter& p, const QPointF& centre, qreal radius, const QColor& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.setPen(strokePen(ink, 2.0));
    // The arms reach 0.42 of the radius along each axis from the centre, about 0.59 of the radius
    // along the diagonal, which leaves a gap inside the ring.
    const qreal a = radius * 0.42;
    p.drawLine(centre + QPointF(-a, -a), centre + QPointF(a, a));
    p.drawLine(centre + QPointF(-a, a), centre + QPointF(a, -a));
    p.restore();
}

}  // namespace artgen
