#pragma once

#include "core/PreviewFrames.h"

#include <QImage>

namespace ravokit {

/// A frame as a 44 x 11 picture, one pixel per LED: lit LEDs pure red, unlit
/// ones black (the key colour that lets the dot grid show through).
QImage frameImage(const Frame& frame);

}  // namespace ravokit
