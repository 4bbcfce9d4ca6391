/*
 * Builds the interface font, DejaVu Sans, at a pixel size, optionally bold.
 */
#include "ui/UiFonts.h"

namespace ravokit {

QFont uiFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace ravokit
