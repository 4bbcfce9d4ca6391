/*
 * Opens a libudev netlink monitor filtered to hidraw. It uses the udev daemon's source when its
 * control socket exists and falls back to the kernel's source. readEvents then drains the
 * non-blocking socket into add and remove events. If no source can be opened, monitor_ stays null
 * and error_ says why; the destructor releases whatever was acquired.
 */
#include "device/HotplugMonitor.h"

#include <libudev.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ravokit {

namespace {
// The udev daemon's control socket: present exactly when the daemon runs and
// so when its netlink source will deliver anything.
constexpr const char* kUdevControl = "/run/udev/control";
}  // namespace

HotplugMonitor::HotplugMonitor()
{
    udev_ = udev_new();
    if (!udev_) {
        error_ = std::string("cannot create a udev context: ") + std::strerror(errno);
        return;
    }
    const bool daemonRuns = ::access(kUdevControl, F_OK) == 0;
    // If the udev source fails, the kernel source is still tried, and its success clears the udev
    // error.
    if (daemonRuns && open("udev")) {
        source_ = Source::Udev;
        return;
    }
    if (open("kernel")) {
        source_ = Source::Kernel;
        return;
    }
    // Without a monitor the context has no use; error_ keeps the text of the last failure.
    udev_unref(udev_);
    udev_ = nullptr;
}

HotplugMonitor::~HotplugMonitor()
{
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
}

bool HotplugMonitor::open(const char* sourceName)
{
    udev_monitor* monitor = udev_monitor_new_from_netlink(udev_, sourceName);
    if (!monitor) {
        error_ = std::string("cannot open the ") + sourceName +
                 " hotplug monitor: " + std::strerror(errno);
        return false;
    }
    int rc = udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr);
    if (rc >= 0)
        rc = udev_monitor_enable_receiving(monitor);
    // libudev returns negative errno values, hence strerror(-rc); a failed match filter skips
    // enabling altogether.
    if (rc < 0) {
        error_ = std::string("cannot listen on the ") + sourceName +
                 " hotplug monitor: " + std::strerror(-rc);
        udev_monitor_unref(monitor);
        return false;
    }
    monitor_ = monitor;
    error_.clear();
    return true;
}

const char* HotplugMonitor::sourceName() const
{
    switch (source_) {
    case Source::Udev: return "udev";
    case Source::Kernel: return "kernel";
    case Source::None: break;
    }
    return "none";
}

int HotplugMonitor::fd() const
{
    return monitor_ ? udev_monitor_get_fd(monitor_) : -1;
}

std::vector<HotplugMonitor::Event> HotplugMonitor::readEvents()
{
    std::vector<Event> events;
    if (!monitor_)
        return events;
    // The socket is non-blocking: receive until nothing waits.
    while (udev_device* dev = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(dev);
        const char* subsystem = udev_device_get_subsystem(dev);
        // Devices whose subsystem is missing or not hidraw are dropped here as well as by the
        // netlink filter.
        const bool hidraw = subsystem && std::strcmp(subsystem, "hidraw") == 0;
        // Other actions such as "change" are received and discarded, so they never reach the
        // caller.
        if (hidraw && action && (std::strcmp(action, "add") == 0 || std::strcmp(action, "remove") == 0)) {
            const char* devnode = udev_device_get_devnode(dev);
            const char* syspath = udev_device_get_syspath(dev);
            events.push_back({std::strcmp(action, "add") == 0 ? Event::Action::Added
                                                               : Event::Action::Removed,
                              devnode ? devnode : "", syspath ? syspath : ""});
        }
        // Each received device is released whether or not it became an event.
        udev_device_unref(dev);
    }
    return events;
}

}  // namespace ravokit
