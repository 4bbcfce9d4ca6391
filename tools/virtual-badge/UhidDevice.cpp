#include "UhidDevice.h"

#include <fcntl.h>
#include <linux/input.h>
#include <linux/uhid.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ravokit {

namespace {

// Vendor-defined usage page; one 64-byte input and one 64-byte output report,
// no report IDs, as the badge has.
constexpr std::uint8_t kReportDescriptor[] = {
    0x06, 0x00, 0xFF,  // Usage Page (Vendor Defined 0xFF00)
    0x09, 0x01,        // Usage (0x01)
    0xA1, 0x01,        // Collection (Application)
    0x09, 0x02,        //   Usage (0x02)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x40,        //   Report Count (64)
    0x81, 0x02,        //   Input (Data, Variable, Absolute)
    0x09, 0x03,        //   Usage (0x03)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x40,        //   Report Count (64)
    0x91, 0x02,        //   Output (Data, Variable, Absolute)
    0xC0,              // End Collection
};

// The open-source vendor ID's test product ID: not any real badge's.
constexpr std::uint32_t kVendorId = 0x1209;
constexpr std::uint32_t kProductId = 0x0001;

std::runtime_error systemError(const std::string& what)
{
    return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

UhidDevice::UhidDevice(const std::string& name)
{
    fd_ = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (fd_ < 0)
        throw systemError("cannot open /dev/uhid");

    uhid_event ev{};
    ev.type = UHID_CREATE2;
    std::strncpy(reinterpret_cast<char*>(ev.u.create2.name), name.c_str(),
                 sizeof ev.u.create2.name - 1);
    std::strncpy(reinterpret_cast<char*>(ev.u.create2.phys), "ravokit-virtual-badge",
                 sizeof ev.u.create2.phys - 1);
    static_assert(sizeof kReportDescriptor <= sizeof ev.u.create2.rd_data);
    std::memcpy(ev.u.create2.rd_data, kReportDescriptor, sizeof kReportDescriptor);
    ev.u.create2.rd_size = sizeof kReportDescriptor;
    ev.u.create2.bus = BUS_USB;
    ev.u.create2.vendor = kVendorId;
    ev.u.create2.product = kProductId;
    try {
        writeEvent(&ev, sizeof ev);
    } catch (...) {
        ::close(fd_);
        throw;
    }
    created_ = true;
}

UhidDevice::~UhidDevice()
{
    try {
        destroy();
    } catch (const std::exception&) {
        // closing the descriptor destroys the device as well
    }
    if (fd_ >= 0)
        ::close(fd_);
}

void UhidDevice::destroy()
{
    if (!created_)
        return;
    created_ = false;
    uhid_event ev{};
    ev.type = UHID_DESTROY;
    writeEvent(&ev, sizeof ev);
}

UhidDevice::Event UhidDevice::readEvent()
{
    uhid_event ev{};
    const ssize_t n = ::read(fd_, &ev, sizeof ev);
    if (n < 0)
        throw systemError("cannot read from /dev/uhid");
    Event event;
    event.type = ev.type;
    switch (ev.type) {
    case UHID_OUTPUT: {
        event.kind = Event::Kind::Output;
        const std::size_t size = std::min<std::size_t>(ev.u.output.size, sizeof ev.u.output.data);
        event.data.assign(ev.u.output.data, ev.u.output.data + size);
        event.reportType = ev.u.output.rtype;
        break;
    }
    case UHID_GET_REPORT: {
        uhid_event reply{};
        reply.type = UHID_GET_REPORT_REPLY;
        reply.u.get_report_reply.id = ev.u.get_report.id;
        reply.u.get_report_reply.err = EIO;
        writeEvent(&reply, sizeof reply);
        break;
    }
    case UHID_SET_REPORT: {
        uhid_event reply{};
        reply.type = UHID_SET_REPORT_REPLY;
        reply.u.set_report_reply.id = ev.u.set_report.id;
        reply.u.set_report_reply.err = EIO;
        writeEvent(&reply, sizeof reply);
        break;
    }
    default:
        break;
    }
    return event;
}

void UhidDevice::writeEvent(const void* event, std::size_t size)
{
    const ssize_t n = ::write(fd_, event, size);
    if (n < 0)
        throw systemError("cannot write to /dev/uhid");
    if (static_cast<std::size_t>(n) != size)
        throw std::runtime_error("short write to /dev/uhid");
}

}  // namespace ravokit
