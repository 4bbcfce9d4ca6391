/*
 * Tests findBadge, which closes any open device, refreshes the list and walks it in index order,
 * reading each device's details and comparing its product name exactly with kBadgeName. The first
 * match is selected and opened, and the result gives its index and name. A device whose details
 * throw is skipped, while a badge that cannot be opened ends the search as not found. The table
 * cases check outcomes, and the other tests pin the exact order of calls on the fake.
 */
#include "device/BadgeFinder.h"
#include "device/testing/FakeHidDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ravokit {
namespace {

FakeDeviceEntry named(std::string name)
{
    FakeDeviceEntry entry;
    entry.productString = std::move(name);
    return entry;
}

// Builds an entry whose details read throws or whose open fails, to reach the skip and failure
// paths.
FakeDeviceEntry withFault(std::string name, bool detailsThrow, bool openFails)
{
    FakeDeviceEntry entry = named(std::move(name));
    entry.detailsThrow = detailsThrow;
    entry.openFails = openFails;
    return entry;
}

struct FinderCase {
    const char* what;
    std::vector<FakeDeviceEntry> devices;
    int expected;  // index of the opened badge, -1 for not found
};

// Lets GoogleTest print a case by its description instead of by its raw bytes.
void PrintTo(const FinderCase& c, std::ostream* os)
{
    *os << c.what;
}

const std::string badge(kBadgeName);

// Matching is exact, so a different case, a leading or trailing blank or a prefix all fail; an
// open failure on the first badge gives -1 without trying a later one.
std::vector<FinderCase> finderCases()
{
    return {
        {"no device at all", {}, -1},
        {"badge alone", {named(badge)}, 0},
        {"badge first", {named(badge), named("USB Keyboard")}, 0},
        {"badge not first", {named("USB Keyboard"), named("Optical Mouse"), named(badge)}, 2},
        {"two badges: the lower index", {named("USB Keyboard"), named(badge), named(badge)}, 1},
        {"case differs", {named("LS32 CUSTM HID"), named("ls32 custm hid")}, -1},
        {"trailing blank", {named(badge + " ")}, -1},
        {"leading blank", {named(" " + badge)}, -1},
        {"prefix only", {named("LS32 Custm")}, -1},
        {"no device matches", {named("USB Keyboard")}, -1},
        {"details throw on an earlier device", {withFault("x", true, false), named(badge)}, 1},
        {"details throw on the badge itself", {withFault(badge, true, false)}, -1},
        {"details throw on the first badge, second found",
         {withFault(badge, true, false), named(badge)}, 1},
        {"open fails", {named("USB Keyboard"), withFault(badge, false, true)}, -1},
        {"open fails on the first badge, the second is not tried",
         {withFault(badge, false, true), named(badge)}, -1},
    };
}

class FindBadgeTest : public testing::TestWithParam<FinderCase> {};

TEST_P(FindBadgeTest, OpensTheFirstExactMatch)
{
    const FinderCase& c = GetParam();
    FakeHidDevice hid(c.devices);
    // Starting closed makes openDevice reflect only what findBadge opens.
    hid.setActive(false);
    const BadgeSearchResult result = findBadge(hid);

    EXPECT_EQ(result.index, c.expected);
    EXPECT_EQ(result.found(), c.expected >= 0);
    EXPECT_EQ(hid.openDevice(), c.expected) << "open exactly when found";
    if (c.expected >= 0) {
        EXPECT_EQ(result.name, badge);
        EXPECT_EQ(hid.deviceIndex(), c.expected) << "the badge stays selected";
    } else {
        EXPECT_TRUE(result.name.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceTables, FindBadgeTest, testing::ValuesIn(finderCases()),
                         [](const testing::TestParamInfo<FinderCase>& info) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character of the description becomes '_'.
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(FindBadge, ClosesRefreshesAndReadsDetailsBeforeComparing)
{
    FakeHidDevice hid({named("USB Keyboard"), named(badge)});
    hid.clearCalls();
    ASSERT_EQ(findBadge(hid).index, 1);
    // Each device is selected, its details are refreshed and then its name is read; the match at
    // index 1 is then selected again, opened, and its name read once more for the result.
    const std::vector<std::string> expected = {
        "setActive(false)", "update()", "deviceCount()",
        "setDeviceIndex(0)", "updateDeviceDetails()", "deviceName(0)",
        "setDeviceIndex(1)", "updateDeviceDetails()", "deviceName(1)",
        "setDeviceIndex(1)", "setActive(true)", "deviceName(1)",
    };
    EXPECT_EQ(hid.calls(), expected);
}

TEST(FindBadge, EmptyListStopsAfterTheCount)
{
    FakeHidDevice hid;
    EXPECT_EQ(findBadge(hid).index, -1);
    // With a count of zero, no device is ever selected.
    const std::vector<std::string> expected = {"setActive(false)", "update()", "deviceCount()"};
    EXPECT_EQ(hid.calls(), expected);
}

TEST(FindBadge, FailedOpenClosesTheDevice)
{
    FakeHidDevice hid({withFault(badge, false, true)});
    EXPECT_EQ(findBadge(hid).index, -1);
    const std::vector<std::string> calls = hid.calls();
    ASSERT_GE(calls.size(), 2u);
    // A failed open is followed by a close, so the device is left inactive.
    EXPECT_EQ(calls[calls.size() - 2], "setActive(true)");
    EXPECT_EQ(calls.back(), "setActive(false)");
}

TEST(FindBadge, ASecondSearchClosesTheBadgeFirst)
{
    FakeHidDevice hid({named(badge)});
    ASSERT_TRUE(findBadge(hid).found());
    // After a badge was opened, a search over an empty list still closes it, leaving no open
    // device.
    hid.setAttached({});
    EXPECT_FALSE(findBadge(hid).found());
    EXPECT_EQ(hid.openDevice(), -1);
}

}  // namespace
}  // namespace ravokit
