#include "cli/BadgeCommands.h"

#include "cli/Cli.h"
#include "core/FileIo.h"
#include "core/SettingsFile.h"
#include "core/UploadImage.h"
#include "device/BadgeFinder.h"
#include "device/HidapiDevice.h"

#include <chrono>
#include <exception>
#include <optional>
#include <ostream>

namespace ravokit::cli {
namespace {

// When the search finds nothing, say whether a badge is listed but cannot be
// opened (usually the access rights of its hidraw node).
void explainNotFound(HidDevice& hid, std::ostream& err)
{
    for (int i = 0; i < hid.deviceCount(); ++i) {
        std::string name;
        try {
            hid.setDeviceIndex(i);
            hid.updateDeviceDetails();
            name = hid.deviceName(i);
        } catch (const std::exception&) {
            continue;
        }
        if (!isBadgeName(name))
            continue;
        try {
            hid.setActive(true);
            hid.setActive(false);
        } catch (const std::exception& e) {
            err << "ravokit-cli: the badge is attached but cannot be opened: " << e.what()
                << " (is the udev rule installed? see docs/badge-link.md)\n";
            return;
        }
    }
    err << "ravokit-cli: no badge found: no HID device is named \"" << kBadgeName
        << "\" (see 'ravokit-cli list')\n";
}

}  // namespace

int listHidDevices(HidDevice& hid, std::ostream& out)
{
    hid.update();
    const int count = hid.deviceCount();
    if (count == 0) {
        out << "no HID devices\n";
        return kExitOk;
    }
    bool badgeSeen = false;
    for (int i = 0; i < count; ++i) {
        out << hid.devicePath(i) << '\t';
        try {
            hid.setDeviceIndex(i);
            hid.updateDeviceDetails();
            const std::string name = hid.deviceName(i);
            out << '"' << name << '"';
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
    const BadgeSearchResult badge = findBadge(hid);
    if (!badge.found()) {
        explainNotFound(hid, err);
        return kExitFailure;
    }
    err << "badge found at " << hid.devicePath(badge.index) << "\n";

    const auto start = std::chrono::steady_clock::now();
    const UploadSender sender(hid, std::move(sleep));
    const UploadResult result = sender.sendImage(image, [&](size_t done, size_t total, bool written) {
        err << "report " << done << " of " << total << (written ? " sent" : " failed: " + hid.lastWriteError())
            << "\n";
    });
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    hid.setActive(false);

    if (!result.ok()) {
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

int sendCommand(CommandContext& ctx)
{
    std::string fontsDir = ctx.appDir + "Fonts/";
    int brightness = 0;
    std::optional<std::string> outFile;
    std::optional<std::string> settings;

    ArgumentReader args(ctx.args);
    while (args.more()) {
        const std::string a = args.next();
        if (a == "--fonts") {
            fontsDir = args.valueOf(a);
            if (!fontsDir.empty() && fontsDir.back() != '/')
                fontsDir += '/';
        } else if (a == "--brightness") {
            brightness = parseBrightness(args.valueOf(a));
        } else if (a == "--out") {
            outFile = args.valueOf(a);
        } else if (a.size() > 1 && a[0] == '-') {
            throw UsageError("unknown option \"" + a + "\" for send");
        } else if (settings) {
            throw UsageError("send takes one SETTINGS.ini");
        } else {
            settings = a;
        }
    }
    // The program's own settings file lies beside the executables.
    if (!settings)
        settings = ctx.appDir + "ravokit.ini";

    readFile(*settings);  // a missing file is an error here, not the defaults
    const MessageSet slots = loadSettings(*settings);
    std::array<std::string, kSlotCount> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = slots[i].text;
    const ComposedUpload upload = composeUpload(texts, slots, fontsDir, static_cast<std::uint8_t>(brightness));
    if (outFile)
        writeFile(*outFile, upload.image);

    HidapiDevice hid;
    return sendToBadge(hid, upload.image, ctx.err);
}

}  // namespace ravokit::cli
