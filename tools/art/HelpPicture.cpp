#include "HelpPicture.h"

#include "ArtStyle.h"

#include <QPainter>

namespace artgen {

QImage HelpPicture::render()
{
    QImage image(904, 679, QImage::Format_RGB32);
    image.fill(style::kPanel);
    return image;
}

}  // namespace artgen
