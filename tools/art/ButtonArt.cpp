/*
 * Produces the image-button pictures and adds them to a PictureSet, each named by a group name
 * plus a state suffix. Every button is drawn once per ButtonState, in kButtonStates order, on a
 * transparent ARGB canvas. ButtonPainter::drawFace paints the face and returns the ink, and a
 * pictogram or the logo mark is then drawn over it in that ink. The small page arrows skip
 * drawFace: they paint their own disc and take the ink from ButtonPainter::ink.
 */
#include "ButtonArt.h"

#include "ArtStyle.h"
#include "ButtonPainter.h"
#include "PictureSet.h"
#include "Pictograms.h"
#include "RavokitMark.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <functional>

namespace artgen {

namespace {

using DrawPictogram = std::function<void(QPainter&, const QRectF&, const QColor&)>;

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // The transparent fill keeps the corners outside the rounded face see-through.
    image.fill(Qt::transparent);
    return image;
}

// One choice group: the name prefix of its images and the callback that draws its pictogram into
// the face rect in the given ink.
struct ChoiceGroup {
    const char* name;
    DrawPictogram draw;
};

// Centres the icon and the caption together as one unit. For a caption 80 wide: width = 16 + 10 +
// 80 = 106, left = (185 - 106) / 2 = 39.5, so the icon starts at 39.5 and the text at 65.5. The
// icon box from y 12 to 28 and the cap-height-centred text both centre on y 20, half the height of
// 40.
void addWide(PictureSet& set, const QString& group, const QString& caption, const DrawPictogram& icon)
{
    for (ButtonState state : kButtonStates) {
        QImage image = blank(185, 40);
        QPainter p(&image);
        const QColor ink = ButtonPainter::drawFace(p, QRectF(0, 0, 185, 40), state, 6);
        const QFont f = style::font(15, true);
        const QFontMetricsF fm(f);
        const qreal iconSize = 16, gap = 10;
        const qreal width = iconSize + gap + fm.horizontalAdvance(caption);
        const qreal left = (185 - width) / 2.0;
        icon(p, QRectF(left, 12, iconSize, iconSize), ink);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QPointF(left + iconSize + gap, 20 + fm.capHeight() / 2.0), caption);
        // The painter is ended before the image goes to the set, so all drawing has reached it.
        p.end();
        set.add(group + ButtonPainter::suffix(state), image);
    }
}

}  // namespace

void ButtonArt::addChoiceButtons(PictureSet& set)
{
    // The three letters share one baseline so that their sizes compare.
    const qreal baseline = 36;
    // The letter lambdas capture baseline by reference. They are only called inside this function,
    // so the reference stays valid. The sizes 31, 23 and 16 differ, but the shared baseline makes
    // the letters stand on one line.
    const ChoiceGroup groups[] = {
        {"BigFont", [&](QPainter& p, const QRectF& b, const QColor& c) { Pictograms::letterA(p, b, c, 31, baseline); }},
        {"MediumFont", [&](QPainter& p, const QRectF& b, const QColor& c) { Pictograms::letterA(p, b, c, 23, baseline); }},
        {"SmallFont", [&](QPainter& p, const QRectF& b, const QColor& c) { Pictograms::letterA(p, b, c, 16, baseline); }},
        {"RollLeft", &Pictograms::rollLeft},
        {"Static", &Pictograms::staticText},
        {"Flash", &Pictograms::flash},
        {"FastSpd", [](QPainter& p, const QRectF& b, const QColor& c) { Pictograms::chevrons(p, b, c, 3); }},
        {"MedSpd", [](QPainter& p, const QRectF& b, const QColor& c) { Pictograms::chevrons(p, b, c, 2); }},
        {"Slow", [](QPainter& p, const QRectF& b, const QColor& c) { Pictograms::chevrons(p, b, c, 1); }},
    };
    // Images are added group by group, and within a group in kButtonStates order, which gives the
    // 36-image order listed in the header.
    for (const ChoiceGroup& g : groups) {
        for (ButtonState state : kButtonStates) {
            QImage image = blank(50, 50);
            QPainter p(&image);
            const QRectF face(0, 0, 50, 50);
            const QColor ink = ButtonPainter::drawFace(p, face, state, 7);
            g.draw(p, face, ink);
            p.end();
            set.add(QString::fromLatin1(g.name) + ButtonPainter::suffix(state), image);
        }
    }
}

void ButtonArt::addWideButtons(PictureSet& set)
{
    addWide(set, QStringLiteral("PreviewSlides"), QStringLiteral("Preview"),
            [](QPainter& p, const QRectF& b, const QColor& c) { Pictograms::play(p, b.adjusted(2, 1, -2, -1), c); });
    addWide(set, QStringLiteral("SaveToBadge"), QStringLiteral("Save to badge"), &Pictograms::upload);
}

void ButtonArt::addSquareButtons(PictureSet& set)
{
    for (ButtonState state : kButtonStates) {
        QImage image = blank(64, 64);
        QPainter p(&image);
        const QColor ink = ButtonPainter::drawFace(p, QRectF(0, 0, 64, 64), state, 10);
        Pictograms::help(p, QRectF(14, 14, 36, 36), ink);
        p.end();
        set.add(QStringLiteral("Help") + ButtonPainter::suffix(state), image);
    }
    for (ButtonState state : kButtonStates) {
        QImage image = blank(64, 64);
        QPainter p(&image);
        // lit is not const because the Normal case replaces the ink that drawFace returned.
        QColor lit = ButtonPainter::drawFace(p, QRectF(0, 0, 64, 64), state, 10);
        // The logo keeps its LED red at rest; the face alone tells the states.
        if (state == ButtonState::Normal)
            lit = style::kRed;
        // The unlit dots stay faintly visible, like the badge's dark LEDs.
        QColor unlit = state == ButtonState::Click ? QColor(255, 255, 255, 70) : QColor(0, 0, 0, 18);
        RavokitMark::draw(p, QRectF(13, 10, 38, 44), lit, unlit);
        p.end();
        set.add(QStringLiteral("MV") + ButtonPainter::suffix(state), image);
    }
}

void ButtonArt::addPageArrows(PictureSet& set)
{
    for (bool right : {false, true}) {
        for (ButtonState state : kButtonStates) {
            QImage image = blank(15, 15);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            QColor disc = style::kSurface, ink = ButtonPainter::ink(state);
            // Follows drawFace's choices on a plain disc without an outline. Normal keeps the
            // surface colour, MouseOver takes the tint, Click takes the pressed colour with white
            // ink, and Invalid takes the disabled face.
            if (state == ButtonState::MouseOver)
                disc = style::kRedTint;
            else if (state == ButtonState::Click)
                disc = style::kRedPressed, ink = Qt::white;
            else if (state == ButtonState::Invalid)
                disc = style::kDisabledFace;
            p.setPen(Qt::NoPen);
            p.setBrush(disc);
            p.drawEllipse(QRectF(0, 0, 15, 15));
            // The chevron's 5 by 7 box is shifted half a pixel toward the side given by right.
            const qreal nudge = right ? 0.5 : -0.5;
            Pictograms::pageChevron(p, QRectF(5 + nudge, 4, 5, 7), ink, right, 2.0);
            p.end();
            // The left arrows are added first (ScrollLeft_*), then the right ones (ScrollRt_*).
            set.add((right ? QStringLiteral("ScrollRt") : QStringLiteral("ScrollLeft")) + ButtonPainter::suffix(state),
                    image);
        }
    }
}

}  // namespace artgen
