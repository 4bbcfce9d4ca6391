#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace artgen {

// The Ravokit mark: a capital R set in a 5 by 7 grid of LED dots, the way the
// badge itself shows letters.
class RavokitMark {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 7;

    // Whether the dot at (column, row) belongs to the R.
    static bool lit(int column, int row);

    // Draws the grid centred in box: the R's dots in litColour, the others in
    // unlitColour (pass a transparent colour to leave them out).
    static void draw(QPainter& p, const QRectF& box, const QColor& litColour, const QColor& unlitColour);

    // The application icon: red LED dots on a dark rounded tile, size by size
    // pixels with a transparent surround.
    static QImage appIcon(int size);
};

}  // namespace artgen
