/*
 * Registers the two DejaVu Sans files with Qt's font database and builds fonts of that family at a
 * pixel size. Both functions throw std::runtime_error instead of letting Qt quietly substitute
 * another face. loadFonts goes first, and font then checks the match again on every call.
 */
#include "ArtStyle.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <stdexcept>

namespace artgen::style {

namespace {
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
const char* const kFamily = "DejaVu Sans";
}  // namespace

void loadFonts()
{
    for (const char* file : kFontFiles) {
        // addApplicationFont returns -1 when the file is missing or unreadable, so the first bad
        // file stops the loading.
        if (QFontDatabase::addApplicationFont(QString::fromUtf8(file)) < 0)
            throw std::runtime_error(std::string("cannot load the font ") + file +
                                     ": missing or unreadable (install fonts-dejavu-core)");
    }
}

QFont font(int pixelSize, bool bold)
{
    QFont f(QString::fromUtf8(kFamily));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferVerticalHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    // QFontInfo reports the face Qt actually matched. A fallback family is caught here rather than
    // showing up later as wrong text in a picture.
    if (QFontInfo(f).family() != QString::fromUtf8(kFamily))
        throw std::runtime_error(std::string("the font ") + kFamily + " is not available; found " +
                                 QFontInfo(f).family().toStdString() + " instead");
    return f;
}

}  // namespace artgen::style
