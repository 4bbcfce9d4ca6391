#pragma once

#include <QFont>

namespace ravokit {

/// The user-interface font at a pixel size: DejaVu Sans, which stands in
/// for the Windows font the window was designed with.
QFont uiFont(int pixelSize, bool bold = false);

}  // namespace ravokit
