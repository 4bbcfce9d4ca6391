/*
 * Tests the command-line listing and sending commands against a fake HID device list. Listing
 * prints each device path with its product string and marks the device a send would pick. Sending
 * finds the badge and writes the image as reports. It prints progress and failures on the error
 * stream and returns an exit code.
 */
#include "cli/BadgeCommands.h"
#include "cli/Cli.h"
#include "device/BadgeFinder.h"
#include "device/testing/FakeHidDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace ravokit::cli {
namespace {

// Builds a fake device entry whose only set field is its product string.
FakeDeviceEntry named(std::string_view name)
{
    FakeDeviceEntry entry;
    entry.productString = std::string(name);
    return entry;
}

// A pause callback that returns at once, so send tests do not wait between reports.
const auto noPause = [](std::chrono::milliseconds) {};

TEST(ListCommand, MarksTheDeviceASendWouldUse)
{
    FakeDeviceEntry unreadable = named("x");
    unreadable.detailsThrow = true;
    // Only the first of the two kBadgeName entries gets the badge mark, and the entry whose
    // details throw is still listed with an explanation rather than ending the listing.
    FakeHidDevice hid({named("USB Keyboard"), unreadable, named(kBadgeName), named(kBadgeName)});
    std::ostringstream out;
    EXPECT_EQ(listHidDevices(hid, out), kExitOk);
    EXPECT_EQ(out.str(),
              "/dev/hidraw0\t\"USB Keyboard\"\n"
              "/dev/hidraw1\t(cannot read the product string of /dev/hidraw1)\n"
              "/dev/hidraw2\t\"LS32 Custm HID\"\tbadge\n"
              "/dev/hidraw3\t\"LS32 Custm HID\"\n");
    EXPECT_EQ(hid.openDevice(), -1) << "listing opens nothing";
}

TEST(SendCommand, SendsEveryReportAndSucceeds)
{
    FakeHidDevice hid({named("USB Keyboard"), named(kBadgeName)});
    std::ostringstream err;
    // The 119 bytes go out as two writes, both to device 1, the badge's index, and the device is
    // closed afterwards.
    EXPECT_EQ(sendToBadge(hid, std::vector<std::uint8_t>(119, 0x55), err, noPause), kExitOk);
    ASSERT_EQ(hid.writes().size(), 2u);
    EXPECT_EQ(hid.writes()[0].device, 1);
    EXPECT_NE(err.str().find("report 2 of 2 sent"), std::string::npos) << err.str();
    EXPECT_EQ(hid.openDevice(), -1) << "closed after the transfer";
}

TEST(SendCommand, NoBadgeIsAFailureThatSaysWhy)
{
    // Matching is case-sensitive, so a lowercase product string is not taken for the badge.
    FakeHidDevice hid({named("ls32 custm hid")});
    std::ostringstream err;
    EXPECT_EQ(sendToBadge(hid, std::vector<std::uint8_t>(64), err, noPause), kExitFailure);
    EXPECT_NE(err.str().find("no badge found"), std::string::npos) << err.str();
    EXPECT_TRUE(hid.writes().empty());
}

TEST(SendCommand, ABadgeThatCannotBeOpenedSaysSo)
{
    FakeDeviceEntry badge = named(kBadgeName);
    badge.openFails = true;
    FakeHidDevice hid({badge});
    std::ostringstream err;
    EXPECT_EQ(sendToBadge(hid, std::vector<std::uint8_t>(64), err, noPause), kExitFailure);
    EXPECT_NE(err.str().find("cannot be opened: cannot open /dev/hidraw0: Permission denied"), std::string::npos)
        << err.str();
}

TEST(SendCommand, AFailedWriteFailsTheCommandAfterTryingEveryReport)
{
    FakeDeviceEntry badge = named(kBadgeName);
    // Writes fail from index 1 onward, yet all 4 reports for 200 bytes are attempted; the message
    // names the first failed report, counted from 1, and how many got through.
    badge.writeFailsAt = 1;
    badge.writeFailsOnward = true;
    badge.writeError = "No such device";
    FakeHidDevice hid({badge});
    std::ostringstream err;
    EXPECT_EQ(sendToBadge(hid, std::vector<std::uint8_t>(200, 1), err, noPause), kExitFailure);
    EXPECT_EQ(hid.writes().size(), 4u);
    EXPECT_NE(err.str().find("sending failed: report 2 of 4: No such device; 1 of 4 reports written"),
              std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace ravokit::cli
