/*
 * Renders a frame into an RGB32 image of the display's size: first filled black, then each LED
 * that frame.lit reports is set pure red.
 */
#include "ui/FrameImage.h"

namespace ravokit {

QImage frameImage(const Frame& frame)
{
    QImage image(kDisplayColumns, kDisplayRows, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QRgb red = qRgb(0xFF, 0x00, 0x00);
    for (int c = 0; c < kDisplayColumns; ++c) {
        for (int r = 0; r < kDisplayRows; ++r) {
            if (frame.lit(c, r))
                image.setPixel(c, r, red);
        }
    }
    return image;
}

}  // namespace ravokit
