#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ravokit {

class HidDevice;

/// Prints one line per listed HID device: its path, its product string and,
/// on the first device discovery would open, "badge". Returns the exit status.
int listHidDevices(HidDevice& hid, std::ostream& out);

/// `ravokit-cli list`: lists the attached HID devices. `args` are the
/// arguments after "list". Returns the exit status.
int runListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ravokit
