/*
 * Implements the list, send and watch commands of ravokit-cli on top of a HidDevice.
 * listHidDevices walks every listed device and reads its product string. sendToBadge runs
 * findBadge, streams the image through UploadSender with a progress line per report, and then
 * closes the device. When the search fails, explainNotFound tries to open each badge-named device
 * so it can tell an unopenable badge from a missing one. watchCommand polls a HotplugMonitor's
 * descriptor until enough events arrive or the deadline passes, and sendCommand composes the image
 * from a settings file before handing it to sendToBadge.
 */
#include "cli/BadgeCommands.h"

#include "cli/Cli.h"
#include "core/DataFolder.h"
#include "core/FileIo.h"
#include "core/SettingsFile.h"
#include "core/UploadImage.h"
#include "device/BadgeFinder.h"
#include "device/HidapiDevice.h"
#include "device/HotplugMonitor.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <optional>
#include <ostream>

namespace ravokit::cli {
namespace {

// When the search finds nothing, say whether a badge is listed but cannot be
// opened (usually the access rights of its hidraw node).
void explainNotFound(HidDevice& hid, std::ostream& err)
{
    // No update() is called here, so the loop walks the device list hid already holds.
    for (int i = 0; i < hid.deviceCount(); ++i) {
        std::string name;
        // A device whose details cannot be read is skipped silently, so one unreadable node does
        // not hide a badge further down the list.
        try {
            hid.setDeviceIndex(i);
            hid.updateDeviceDetails();
            name = hid.deviceName(i);
        } catch (const std::exception&) {
            continue;
        }
        // Only badge-named devices are tried, and the first one that will not open ends the loop
        // with that device's error.
        if (!isBadgeName(name))
            continue;
        // Opening and at once closing the device tests whether it can be opened; if both calls
        // succeed, the loop moves on to the next device.
        try {
            hid.setActive(true);
            hid.setActive(false);
        } catch (const std::exception& e) {
            err << "ravokit-cli: the badge is attached but cannot be opened: " << e.what()
                << " (is the udev rule installed and active? see BADGE ACCESS in man ravokit-cli)\n";
            return;
        }
    }
    // Reached when no listed device is badge-named or every badge-named one opened in the test
    // above.
    err << "ravokit-cli: no badge found: no HID device is named \"" << kBadgeName
        << "\" (see 'ravokit-cli list')\n";
}

}  // namespace

int listHidDevices(HidDevice& hid, std::ostream& out)
{
    // update() refreshes the list before counting; an empty list prints one line and still exits
    // with success.
    hid.update();
    const int count = hid.deviceCount();
    if (count == 0) {
        out << "no HID devices\n";
        return kExitOk;
    }
    bool badgeSeen = false;
    for (int i = 0; i < count; ++i) {
        // The path is written before the details are read, so an exception's text lands on the
        // same line, in parentheses.
        out << hid.devicePath(i) << '\t';
        try {
            hid.setDeviceIndex(i);
            hid.updateDeviceDetails();
            const std::string name = hid.deviceName(i);
            out << '"' << name << '"';
            // badgeSeen keeps the mark to the first match: with badges at indices 1 and 3, only
            // index 1 gets "badge".
            if (!badgeSeen && isBadgeName(name)) {
                badgeSeen = true;
                out << "\tbadge";
            }
        } catch (const std::exception& e) {
            out << "(" << e.what() << ")";
        }
        out << '\n';
    }
    return kExitOk;
}

int sendToBadge(HidDevice& hid, const std::vector<std::uint8_t>& image, std::ostream& err,
                UploadSender::Sleeper sleep)
{
    // setActive(false) after sending closes the device this search selected at badge.index.
    const BadgeSearchResult badge = findBadge(hid);
    if (!badge.found()) {
        explainNotFound(hid, err);
        return kExitFailure;
    }
    err << "badge found at " << hid.devicePath(badge.index) << "\n";

    // The time covers only the sending, including UploadSender's pauses, not the search.
    const auto start = std::chrono::steady_clock::now();
    const UploadSender sender(hid, std::move(sleep));
    // Called once per report with the count done so far; a failed write prints
    // hid.lastWriteError() in place of "sent".
    const UploadResult result = sender.sendImage(image, [&](size_t done, size_t total, bool written) {
        err << "report " << done << " of " << total << (written ? " sent" : " failed: " + hid.lastWriteError())
            << "\n";
    });
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The device is closed on success and on failure alike, before the outcome is reported.
    hid.setActive(false);

    if (!result.ok()) {
        // firstFailedReport counts from zero, hence the +1: a failure at index 2 of 10 prints
        // "report 3 of 10".
        err << "ravokit-cli: sending failed: report " << result.firstFailedReport + 1 << " of " << result.total
            << ": " << result.firstFailure << "; " << result.written << " of " << result.total
            << " reports written\n";
        return kExitFailure;
    }
    err << "sent " << image.size() << " bytes in " << result.total << " reports in " << ms.count() << " ms\n";
    return kExitOk;
}

int listCommand(CommandContext& ctx)
{
    if (!ctx.args.empty())
        throw UsageError("list takes no arguments");
    HidapiDevice hid;
    return listHidDevices(hid, ctx.out);
}

int watchCommand(CommandContext& ctx)
{
    // -1 means no limit, for the event count and for the timeout alike.
    long wanted = -1;
    long timeoutSeconds = -1;
    ArgumentReader args(ctx.args);
    while (args.more()) {
        const std::string a = args.next();
        if (a == "--events" || a == "--timeout") {
            const std::string value = args.valueOf(a);
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            // strtol must consume the whole value and give at least 1, so "", "10s" and "0" are
            // usage errors.
            if (value.empty() || *end != '\0' || n < 1)
                throw UsageError(a + " needs a positive whole number, not \"" + value + "\"");
            (a == "--events" ? wanted : timeoutSeconds) = n;
        } else {
            throw UsageError("unknown argument \"" + a + "\" for watch");
        }
    }

    HotplugMonitor monitor;
    if (!monitor.available()) {
        ctx.err << "ravokit-cli: no hotplug monitor: " << monitor.error() << "\n";
        return kExitFailure;
    }
    ctx.out << "listening for hidraw devices (" << monitor.sourceName() << " source)" << std::endl;
    // Without --timeout this deadline lies in the past, but it is read only when timeoutSeconds >
    // 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    long seen = 0;
    while (wanted < 0 || seen < wanted) {
        // -1 makes poll wait with no time limit.
        int waitMs = -1;
        if (timeoutSeconds > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // The remaining time is recomputed on each pass, so the waits together stay within the
            // timeout; once it is spent, the loop ends without reading.
            if (left.count() <= 0)
                break;
            waitMs = static_cast<int>(left.count());
        }
        pollfd pfd{monitor.fd(), POLLIN, 0};
        // On a timeout or a poll error nothing is read and the loop rechecks the deadline.
        if (::poll(&pfd, 1, waitMs) <= 0)
            continue;
        // One wake-up can bring several events and each one counts, so seen can pass wanted: with
        // wanted 1, two events read together are both printed.
        for (const HotplugMonitor::Event& e : monitor.readEvents()) {
            ctx.out << (e.action == HotplugMonitor::Event::Action::Added ? "add " : "remove ")
                    << (e.devnode.empty() ? e.syspath : e.devnode) << std::endl;
            ++seen;
        }
    }
    // Only an --events limit turns a timeout into a failure; --timeout alone ends with success.
    if (wanted > 0 && seen < wanted) {
        ctx.err << "ravokit-cli: " << seen << " of " << wanted << " events within " << timeoutSeconds << " s\n";
        return kExitFailure;
    }
    return kExitOk;
}

int sendCommand(CommandContext& ctx)
{
    UploadOptions options = readUploadOptions(ctx, "send");
    // The program's own settings file: beside the executables, or in the
    // per-user folder when the program folder is not writable.
    if (!options.settings)
        options.settings = dataDirFor(ctx.appDir) + "ravokit.ini";
    const std::vector<std::uint8_t> image = composeFromSettings(options, ctx.err);
    // The image is written before sending, so --out gets its file even when no badge is found or a
    // write fails.
    if (options.outFile)
        writeFile(*options.outFile, image);

    HidapiDevice hid;
    return sendToBadge(hid, image, ctx.err);
}

}  // namespace ravokit::cli
