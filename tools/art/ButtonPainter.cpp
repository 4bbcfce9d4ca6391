/*
 * Maps each ButtonState to an image-name suffix, to face colours and to a pictogram colour.
 * drawFace and ink agree on the pictogram colour for every state but Click. There drawFace returns
 * white, for drawing on the filled pressed face, while ink returns the pressed colour itself, for
 * pictograms that have no face behind them.
 */
#include "ButtonPainter.h"

#include "ArtStyle.h"

#include <QPainter>
#include <QPen>

namespace artgen {

QString ButtonPainter::suffix(ButtonState state)
{
    switch (state) {
    case ButtonState::Normal: return QStringLiteral("_Normal");
    case ButtonState::MouseOver: return QStringLiteral("_MouseOver");
    case ButtonState::Click: return QStringLiteral("_Click");
    case ButtonState::Invalid: return QStringLiteral("_Invalid");
    }
    // Reached only for a value outside the four enumerators; it yields an empty suffix.
    return {};
}

QColor ButtonPainter::ink(ButtonState state)
{
    switch (state) {
    case ButtonState::Normal: return style::kInk;
    case ButtonState::MouseOver: return style::kRed;
    case ButtonState::Click: return style::kRedPressed;
    case ButtonState::Invalid: return style::kDisabledInk;
    }
    return style::kInk;
}

QColor ButtonPainter::drawFace(QPainter& p, const QRectF& rect, ButtonState state, qreal radius)
{
    // save and restore keep the render hint, pen and brush set here from leaking into the caller's
    // painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill, line, pictogram;
    qreal lineWidth = 1.0;
    switch (state) {
    case ButtonState::Normal:
        fill = style::kSurface;
        line = style::kBorder;
        pictogram = style::kInk;
        break;
    case ButtonState::MouseOver:
        fill = style::kRedTint;
        line = style::kRed;
        lineWidth = 2.0;
        pictogram = style::kRed;
        break;
    case ButtonState::Click:
        fill = style::kRedPressed;
        line = style::kRedPressed;
        pictogram = Qt::white;
        break;
    case ButtonState::Invalid:
        fill = style::kDisabledFace;
        line = style::kDisabledBorder;
        pictogram = style::kDisabledInk;
        break;
    }
    // Insetting by half the pen width keeps the whole stroke inside rect. The 2-pixel MouseOver
    // border is drawn on a rect 1 pixel in from each side.
    const qreal inset = lineWidth / 2.0;
    p.setPen(QPen(line, lineWidth));
    p.setBrush(fill);
    p.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    p.restore();
    return pictogram;
}

}  // namespace artgen
