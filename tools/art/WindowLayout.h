/*
 * Fixed rectangles and offsets, in client pixels, for the main window's controls. At the top are
 * the logo and help buttons, the LED panel and the two wide buttons. Below them are three bands.
 * Each Row gives one band's vertical places. The shared horizontal constants place the font, mode
 * and speed choices, the palette, the page arrows and the field in every band.
 */
#pragma once

#include <QRect>
#include <array>

// Where the main window's controls stand, in client coordinates; the
// background is drawn around them and the mock window pastes buttons there.
namespace artgen::layout {

inline constexpr QRect kLogoButton{24, 72, 64, 64};
inline constexpr QRect kHelpButton{112, 72, 64, 64};
inline constexpr QRect kLedPanel{200, 0, 489, 161};
inline constexpr QRect kPreviewButton{703, 33, 185, 40};
inline constexpr QRect kSaveButton{703, 88, 185, 40};

inline constexpr int kBandLeft = 12;
inline constexpr int kBandWidth = 880;
inline constexpr int kBandHeight = 120;
inline constexpr int kChoiceSize = 50;
inline constexpr std::array<int, 3> kFontLefts{64, 136, 208};
inline constexpr std::array<int, 3> kModeLefts{352, 424, 496};
inline constexpr std::array<int, 3> kSpeedLefts{648, 720, 792};
inline constexpr int kPaletteLeft = 660;
inline constexpr int kPaletteWidth = 200;
inline constexpr int kPaletteHeight = 33;
inline constexpr int kLeftArrowLeft = 636;
inline constexpr int kRightArrowLeft = 865;
inline constexpr int kArrowSize = 15;
inline constexpr int kFieldLeft = 112;
inline constexpr int kFieldWidth = 500;

struct Row {
    int bandTop;
    int buttonTop;
    int fieldTop;
    int fieldHeight;
    int paletteTop;
    int arrowTop;
};

// Band tops are 174 and then 176 pixels apart.
inline constexpr std::array<Row, 3> kRows{{
    {178, 184, 256, 28, 254, 262},
    {352, 360, 431, 28, 428, 438},
    {528, 536, 605, 27, 605, 614},
}};

}  // namespace artgen::layout
