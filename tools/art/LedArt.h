#pragma once

#include <QColor>
#include <QImage>

namespace artgen {

// The pictures of the LED face and the icon palette: the bezel with its
// circular apertures, the black backdrop and the 23 palette icons.
class LedArt {
public:
    static constexpr int kIconCount = 23;
    static constexpr int kIconSize = 11;
    static constexpr int kColumns = 44;
    static constexpr int kRows = 11;
    static constexpr int kCell = 10;

    static inline const QColor kKey{0x33, 0x00, 0x00};    // transparent colour of the bezel
    static inline const QColor kFrame{0x7F, 0x7F, 0x7F};  // bezel frame
    static inline const QColor kUnlit{0x22, 0x22, 0x22};  // an LED that is off

    // Whether pixel (x, y) of LED icon n is lit; x, y in 0..10.
    static bool iconPixel(int n, int x, int y);

    // Palette picture of icon n: 11 by 11, 24-bit, black background and the
    // pictogram in dark grey.
    static QImage paletteIcon(int n);

    // The bezel, 450 by 120, 24-bit, in three colours: frame grey, black and
    // the key colour in the cut corners and the apertures.
    static QImage bezel();

    // The bezel with the key colour made fully transparent.
    static QImage bezelWithAlpha();

    // A plain black picture, stretched to the LED face by the program.
    static QImage black();

    // What the LED preview panel (489 by 161) shows for a 44 by 11 frame:
    // used to draw the face into the help picture and the mock window.
    static QImage previewPanel(const QImage& frame);

    // A 44 by 11 frame with LED icon n lit at column x (pixels outside are cut).
    static void putIcon(QImage& frame, int n, int x, const QColor& colour);
};

}  // namespace artgen
