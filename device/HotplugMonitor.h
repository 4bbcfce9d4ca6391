#pragma once

#include <string>
#include <vector>

struct udev;
struct udev_monitor;

namespace ravokit {

/// Announces hidraw devices being attached and removed, from a libudev
/// netlink monitor. Enumerate first (HidDevice::update), then listen.
///
/// Events come from the udev daemon's source where it runs (it announces a
/// device once its node has its rights); where no udev daemon runs
/// (containers, build machines: no /run/udev/control) a monitor on that
/// source would stay silent, so the kernel's own source is used instead.
/// Where neither can be had, available() is false and error() says why;
/// discovery then still polls.
///
/// Not thread-safe; read it on one thread (the UI thread, through a socket
/// notifier on fd()).
class HotplugMonitor {
public:
    enum class Source { None, Udev, Kernel };

    struct Event {
        enum class Action { Added, Removed };
        Action action;
        std::string devnode;  ///< e.g. /dev/hidraw0 (may be empty on removal)
        std::string syspath;
    };

    /// Opens the monitor. Never throws; see available().
    HotplugMonitor();
    ~HotplugMonitor();
    HotplugMonitor(const HotplugMonitor&) = delete;
    HotplugMonitor& operator=(const HotplugMonitor&) = delete;

    bool available() const { return monitor_ != nullptr; }
    Source source() const { return source_; }
    /// Name of the source: "udev", "kernel" or "none".
    const char* sourceName() const;
    /// Why no monitor could be had; empty when available().
    const std::string& error() const { return error_; }

    /// The monitor's socket, readable when events wait; -1 when unavailable.
    int fd() const;

    /// Reads every waiting event without blocking; adds and removals only.
    std::vector<Event> readEvents();

private:
    bool open(const char* sourceName);

    struct udev* udev_ = nullptr;
    struct udev_monitor* monitor_ = nullptr;
    Source source_ = Source::None;
    std::string error_;
};

}  // namespace ravokit
