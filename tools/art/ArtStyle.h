#pragma once

#include <QColor>
#include <QFont>

// The one look shared by every picture: flat surfaces on the panel grey, dark
// grey pictograms, LED red as the only accent.
namespace artgen::style {

inline const QColor kPanel{0xEB, 0xEB, 0xEB};     // window and panel grey
inline const QColor kInk{0x3C, 0x3C, 0x3C};       // pictograms and text
inline const QColor kRed{0xFF, 0x00, 0x00};       // accent: chosen, hot, lit
inline const QColor kRedPressed{0xD8, 0x00, 0x00};
inline const QColor kRedTint{0xFF, 0xF0, 0xF0};   // face of a chosen button
inline const QColor kSurface{0xFF, 0xFF, 0xFF};   // bands, cards, button faces
inline const QColor kBorder{0xCC, 0xCC, 0xCC};    // outlines of faces and cards
inline const QColor kSoftText{0x76, 0x76, 0x76};  // captions, headings
inline const QColor kMuted{0xA6, 0xA6, 0xA6};     // the editor's grey text colour
inline const QColor kDisabledFace{0xF4, 0xF4, 0xF4};
inline const QColor kDisabledBorder{0xDD, 0xDD, 0xDD};
inline const QColor kDisabledInk{0xBB, 0xBB, 0xBB};

// DejaVu Sans at a pixel size. Throws std::runtime_error when the font files
// of fonts-dejavu-core cannot be loaded, since every picture with text would
// silently fall back to another face.
QFont font(int pixelSize, bool bold = false);

// Loads DejaVu Sans and DejaVu Sans Bold from the system's font folder.
void loadFonts();

}  // namespace artgen::style
