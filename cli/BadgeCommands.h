#pragma once

#include "device/UploadSender.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace ravokit {
class HidDevice;
}

namespace ravokit::cli {

/// Prints one line per attached HID device: its path, its product string in
/// quotes (or why it could not be read) and, on the device discovery would
/// open, "badge". Returns the exit status.
int listHidDevices(HidDevice& hid, std::ostream& out);

/// Finds and opens the badge as the program does, then sends the upload image
/// with the program's pauses, reporting progress and the outcome on `err`.
/// Returns kExitOk when every report was written, kExitFailure when no badge
/// was found or a write failed. `sleep` as for UploadSender.
int sendToBadge(HidDevice& hid, const std::vector<std::uint8_t>& image, std::ostream& err,
                UploadSender::Sleeper sleep = {});

}  // namespace ravokit::cli
