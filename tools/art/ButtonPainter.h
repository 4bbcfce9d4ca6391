#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <array>

class QPainter;

namespace artgen {

// The four images of an image button, in the order of the image lists.
enum class ButtonState { Normal, MouseOver, Click, Invalid };

inline constexpr std::array<ButtonState, 4> kButtonStates{
    ButtonState::Normal, ButtonState::MouseOver, ButtonState::Click, ButtonState::Invalid};

// Draws the face shared by every image button and says in which colour the
// pictogram on it is to be drawn. The program shows a choice button's
// MouseOver image as the image of the chosen value, so MouseOver is the red
// "selected" look; Click is the pressed look; Invalid the greyed one.
class ButtonPainter {
public:
    // "_Normal", "_MouseOver", "_Click", "_Invalid".
    static QString suffix(ButtonState state);

    // Paints the rounded face into rect and returns the pictogram colour.
    static QColor drawFace(QPainter& p, const QRectF& rect, ButtonState state, qreal radius);

    // The pictogram colour of a state without a face (the small arrows).
    static QColor ink(ButtonState state);
};

}  // namespace artgen
