/*
 * Renders the help picture: a title line, a close pill placed exactly under the help window's
 * close area, and two white cards. The left card shows a drawn badge with a sample LED frame,
 * followed by the kBadgeSections text. The right card lists kProgramSteps, each with a red
 * numbered marker. Both columns are laid out top to bottom with a running y, and body text is
 * wrapped through TextBlock at a fixed line pitch. fitCheck stops the render with an exception as
 * soon as a column's text runs past its card, so overflow is reported instead of being drawn off
 * the card.
 */
#include "HelpPicture.h"

#include "ArtStyle.h"
#include "LedArt.h"
#include "Pictograms.h"
#include "TextBlock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace artgen {

namespace {

// The help window's close area; the close link must lie under it.
const QRectF kCloseArea(728, 6, 169, 25);

// Both cards end at 42 + 625 = 667, 12 pixels above the image's bottom edge at 679.
const QRectF kLeftCard(20, 42, 404, 625);
const QRectF kRightCard(436, 42, 448, 625);
// kPadding is the inner margin of both cards. kLinePitch is the distance between wrapped body
// lines. kStepIndent moves step text right of its number marker.
constexpr qreal kPadding = 24;
constexpr qreal kLinePitch = 18;
constexpr qreal kStepIndent = 34;

// Plain C strings, turned into QString with fromUtf8 when drawn.
struct Section {
    const char* heading;
    const char* body;
};

// Left column: the badge on its own.
const Section kBadgeSections[] = {
    {"Switching on and off",
     "Press *button 1* briefly: the badge lights up and shows its messages. To switch it off, hold "
     "*button 1* for about two seconds, until the display goes dark."},
    {"Setting the brightness",
     "Press *button 2*. Each press steps to the next of four brightness levels, from brightest to "
     "dimmest and round again. A dimmer display saves the battery."},
    {"Choosing the message",
     "While the badge is on, press *button 1* briefly to go from one stored message to the next: "
     "1, 2, 3, then all of them one after the other. The badge starts again with the message it "
     "showed last."},
    {"Good to know",
     "The badge keeps its messages when it is switched off or its battery runs flat. Ravokit keeps "
     "your texts and choices for its next start."},
};

// Right column: Ravokit, step by step.
const Section kProgramSteps[] = {
    {"Connect the badge",
     "Plug the badge into a USB port and switch it on. Ravokit finds it within a few seconds and "
     "then lets you click *Save to badge*. On Linux, install Ravokit's udev rule once (see the README)."},
    {"Write up to three messages",
     "Click a message band to select it; its text turns red. Type up to 128 characters. Click an "
     "icon in the strip beside the text to insert it at the cursor; the arrows page through all 23."},
    {"Choose font, mode and speed",
     "Pick a *font* (big, normal, small), a *mode* (roll left, static, flash) and a *speed* (slow, "
     "normal, fast) for each message. The chosen button is red; rest the mouse on one to see its name."},
    {"Preview",
     "*Preview* plays the messages in turn on the LED panel at the top. A click anywhere in the "
     "window stops it."},
    {"Save to badge",
     "Click *Save to badge*: Ravokit sends every message that is not empty, with its font, mode and "
     "speed. Keep the badge plugged in for the few seconds this takes."},
    {"Charging",
     "The badge charges through its USB cable from the computer or a USB charger. It works while "
     "charging."},
};

void drawCard(QPainter& p, const QRectF& card)
{
    p.setPen(QPen(QColor(0xD9, 0xD9, 0xD9), 1));
    p.setBrush(style::kSurface);
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

// Has no alignment: baselineStart is the left end of the baseline.
void drawText(QPainter& p, const QString& s, const QFont& f, const QColor& c, QPointF baselineStart)
{
    p.setFont(f);
    p.setPen(c);
    p.drawText(baselineStart, s);
}

// The corner radius is half the pill's height, so its ends are semicircles. The mark sits 14.5 in
// from the right edge. The caption is centred between the area's left edge and a point 16 pixels
// left of the mark's centre.
void drawCloseLink(QPainter& p)
{
    const QRectF pill = kCloseArea.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(style::kBorder, 1));
    p.setBrush(style::kSurface);
    p.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    const QPointF mark(kCloseArea.right() - 14.5, kCloseArea.center().y());
    Pictograms::closeMark(p, mark, 7.5, style::kRed);
    const QFont f = style::font(13, true);
    const QFontMetricsF fm(f);
    const QString caption = QStringLiteral("Close help");
    const qreal textRight = mark.x() - 8 - 8;
    const qreal textLeft = kCloseArea.left() + (textRight - kCloseArea.left() - fm.horizontalAdvance(caption)) / 2.0;
    drawText(p, caption, f, style::kInk, QPointF(textLeft, kCloseArea.center().y() + fm.capHeight() / 2.0));
}

// The badge seen from the front, with its two buttons on the top edge.
qreal drawBadge(QPainter& p, const QRectF& card, qreal top)
{
    // Returns the height from top to the bottom of the body, so the caller can advance y. The
    // button circles reach up to top + 1, inside the 26-pixel gap above the body, so they are
    // included in that height.
    constexpr qreal pitch = 7.5;
    // With 44 columns and 11 rows at 7.5 pixels, the face is 330 by 82.5. With the 12-pixel rim
    // the body is 354 by 106.5, centred on the card.
    const qreal faceWidth = LedArt::kColumns * pitch, faceHeight = LedArt::kRows * pitch;
    const qreal rim = 12;
    const QRectF body(card.center().x() - faceWidth / 2.0 - rim, top + 26, faceWidth + 2 * rim, faceHeight + 2 * rim);

    // Buttons and their numbers.
    const QFont numberFont = style::font(11, true);
    for (int i = 0; i < 2; ++i) {
        // Button centres lie 86 and 42 pixels in from the body's right edge.
        const qreal x = body.right() - 86 + i * 44;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8A, 0x8A, 0x8A));
        // Each button base spans 5 above to 3 below the body's top edge.
        p.drawRoundedRect(QRectF(x - 11, body.top() - 5, 22, 8), 2, 2);
        const QPointF c(x, body.top() - 17);
        p.setPen(QPen(style::kInk, 1.2));
        p.setBrush(style::kSurface);
        p.drawEllipse(c, 8, 8);
        const QString n = QString::number(i + 1);
        const QFontMetricsF fm(numberFont);
        drawText(p, n, numberFont, style::kInk, QPointF(c.x() - fm.horizontalAdvance(n) / 2.0, c.y() + fm.capHeight() / 2.0));
    }

    // The body is painted after the buttons, so it covers the lower 3 pixels of their bases.
    p.setPen(Qt::NoPen);
    p.setBrush(style::kInk);
    p.drawRoundedRect(body, 10, 10);
    const QRectF face(body.left() + rim, body.top() + rim, faceWidth, faceHeight);
    p.setBrush(Qt::black);
    p.drawRect(face.adjusted(-3, -3, 3, 3));

    // A 44 by 11 scratch frame receives three icons in red. Each pixel that is not black becomes a
    // red dot; every other pixel becomes an unlit dot.
    QImage frame(LedArt::kColumns, LedArt::kRows, QImage::Format_RGB32);
    frame.fill(Qt::black);
    LedArt::putIcon(frame, 1, 4, style::kRed);
    LedArt::putIcon(frame, 22, 16, style::kRed);
    LedArt::putIcon(frame, 19, 29, style::kRed);
    for (int r = 0; r < LedArt::kRows; ++r) {
        for (int c = 0; c < LedArt::kColumns; ++c) {
            const bool lit = frame.pixelColor(c, r) != QColor(Qt::black);
            p.setBrush(lit ? style::kRed : LedArt::kUnlit);
            p.drawEllipse(QPointF(face.left() + (c + 0.5) * pitch, face.top() + (r + 0.5) * pitch), 2.9, 2.9);
        }
    }
    return body.bottom() - top;
}

// Throws when a column's text, ending at textBottom, leaves less than the
// card's padding free below it.
void fitCheck(qreal textBottom, const QRectF& card, const char* column)
{
    // Text may come 4 pixels closer to the edge than the padding. With a card bottom of 667 the
    // limit is 667 - 24 + 4 = 647. Text ending at 650.2 throws with "4 pixels too long", the
    // ceiling of 3.2.
    const qreal limit = card.bottom() - kPadding + 4;
    if (textBottom > limit)
        throw std::runtime_error(std::string("the help picture's ") + column + " column is " +
                                 std::to_string(int(std::ceil(textBottom - limit))) + " pixels too long");
}

}  // namespace

QImage HelpPicture::render()
{
    QImage image(904, 679, QImage::Format_RGB32);
    image.fill(style::kPanel);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    drawText(p, QStringLiteral("Ravokit"), style::font(20, true), style::kInk, QPointF(22, 27));
    drawText(p, QStringLiteral("Help: your badge and how to fill it"), style::font(14), style::kSoftText,
             QPointF(22 + QFontMetricsF(style::font(20, true)).horizontalAdvance(QStringLiteral("Ravokit ")) + 4, 27));
    drawCloseLink(p);

    const QFont title = style::font(18, true);
    const QFont heading = style::font(14, true);
    const QFont body = style::font(13);

    // Left column: the badge.
    drawCard(p, kLeftCard);
    const qreal leftX = kLeftCard.left() + kPadding;
    const qreal leftWidth = kLeftCard.width() - 2 * kPadding;
    // y tracks the top of the next free space in the column. Each element's baseline is placed a
    // fixed amount below y, then y moves past the element.
    qreal y = kLeftCard.top() + kPadding;
    drawText(p, QStringLiteral("Your badge"), title, style::kInk, QPointF(leftX, y + 16));
    y += 30;
    // drawBadge returns its own height, so y skips the badge plus an 18-pixel gap.
    y += drawBadge(p, kLeftCard, y) + 18;
    for (const Section& s : kBadgeSections) {
        drawText(p, QString::fromUtf8(s.heading), heading, style::kInk, QPointF(leftX, y + 14));
        y += 22;
        const TextBlock block(QString::fromUtf8(s.body), body, leftWidth, kLinePitch);
        block.draw(p, QPointF(leftX, y), style::kInk);
        y += block.height();
        // The check runs after every section, so the first section that overruns stops the render.
        fitCheck(y, kLeftCard, "left");
        y += 14;
    }

    // Right column: Ravokit, in numbered steps.
    drawCard(p, kRightCard);
    const qreal rightX = kRightCard.left() + kPadding;
    // Step text is narrower than the card's inner width by the indent: 448 - 48 - 34 = 366,
    // against 404 - 48 = 356 on the left.
    const qreal stepWidth = kRightCard.width() - 2 * kPadding - kStepIndent;
    y = kRightCard.top() + kPadding;
    drawText(p, QStringLiteral("Using Ravokit"), title, style::kInk, QPointF(rightX, y + 16));
    y += 35;
    const QFont stepFont = style::font(12, true);
    // Step numbers count from 1 in kProgramSteps order.
    int number = 1;
    for (const Section& s : kProgramSteps) {
        // The marker's centre is 11 right of the column edge and 9 below y, with radius 11. It
        // fills the first 22 pixels of the 34-pixel indent, which the step text starts after.
        const QPointF marker(rightX + 11, y + 9);
        p.setPen(Qt::NoPen);
        p.setBrush(style::kRed);
        p.drawEllipse(marker, 11, 11);
        const QString n = QString::number(number++);
        const QFontMetricsF fm(stepFont);
        drawText(p, n, stepFont, Qt::white,
                 QPointF(marker.x() - fm.horizontalAdvance(n) / 2.0, marker.y() + fm.capHeight() / 2.0));
        drawText(p, QString::fromUtf8(s.heading), heading, style::kInk, QPointF(rightX + kStepIndent, y + 14));
        y += 21;
        const TextBlock block(QString::fromUtf8(s.body), body, stepWidth, kLinePitch);
        block.draw(p, QPointF(rightX + kStepIndent, y), style::kInk);
        y += block.height();
        fitCheck(y, kRightCard, "right");
        y += 12;
    }
    p.end();
    return image;
}

}  // namespace artgen
