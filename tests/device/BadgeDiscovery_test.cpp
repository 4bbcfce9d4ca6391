/*
 * Tests BadgeDiscovery, which picks a strategy from the OS version string and runs findBadge in
 * response to window events, timer ticks, the save button and device changes. Under Polled,
 * building the window enables a timer, and every fifth tick runs a search; the timer is disabled
 * when the badge is found and restarted otherwise. Under Immediate, searches run on window show
 * and on device events, and the timer is never used. Any other version never searches. The fixture
 * records each timer switch and counts state-change callbacks.
 */
#include "device/BadgeDiscovery.h"
#include "device/BadgeFinder.h"
#include "device/testing/FakeHidDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ravokit {
namespace {

FakeDeviceEntry named(std::string_view name)
{
    FakeDeviceEntry entry;
    entry.productString = std::string(name);
    return entry;
}

// Counts searches by the list refreshes they start with.
int searches(const FakeHidDevice& hid)
{
    const auto calls = hid.calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "update()"));
}

struct Fixture : testing::Test {
    FakeHidDevice hid;
    std::vector<bool> timerSwitches;  // every enable/disable, in order
    int stateChanges = 0;

    // The two callbacks receive the timer enable or disable requests and the state-change
    // notifications.
    BadgeDiscovery make(std::string_view osVersion)
    {
        return BadgeDiscovery(hid, osVersion, [this](bool on) { timerSwitches.push_back(on); },
                              [this] { ++stateChanges; });
    }
    void tick(BadgeDiscovery& d, int n)
    {
        for (int i = 0; i < n; ++i)
            d.timerTick();
    }
};

using PolledDiscovery = Fixture;

TEST_F(PolledDiscovery, FindsTheBadgeOnTheFifthTickAndStopsPolling)
{
    hid.setAttached({named("USB Keyboard"), named(kBadgeName)});
    BadgeDiscovery d = make("6.1");
    EXPECT_EQ(d.strategy(), DiscoveryStrategy::Polled);
    // Under Polled, building the window enables the timer; showing it starts no search.
    d.windowBuilt();
    d.windowShown();
    EXPECT_TRUE(d.timerEnabled());

    tick(d, 4);
    EXPECT_EQ(d.pollTicks(), 4);
    EXPECT_EQ(searches(hid), 0) << "no search before the fifth tick";
    EXPECT_FALSE(d.found());

    // On the fifth tick one search finds the badge at index 1 and leaves it open; then the timer
    // is switched off and the tick count returns to 0.
    tick(d, 1);
    EXPECT_EQ(searches(hid), 1);
    EXPECT_TRUE(d.found());
    EXPECT_EQ(d.name(), kBadgeName);
    EXPECT_EQ(d.index(), 1);
    EXPECT_EQ(hid.openDevice(), 1);
    EXPECT_FALSE(d.timerEnabled());
    EXPECT_EQ(d.pollTicks(), 0);
    EXPECT_EQ(timerSwitches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(d.searchBusy());
}

TEST_F(PolledDiscovery, KeepsSearchingEveryFifthTickUntilFound)
{
    BadgeDiscovery d = make("6.1");
    d.windowBuilt();
    // A search that finds nothing switches the timer off and back on, so the record reads on, off,
    // on, and counting restarts from 0.
    tick(d, 5);
    EXPECT_EQ(searches(hid), 1);
    EXPECT_FALSE(d.found());
    EXPECT_TRUE(d.timerEnabled()) << "re-enabled with a fresh interval";
    EXPECT_EQ(timerSwitches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(d.pollTicks(), 0);

    hid.setAttached({named(kBadgeName)});
    tick(d, 4);
    EXPECT_EQ(searches(hid), 1);
    tick(d, 1);
    EXPECT_EQ(searches(hid), 2);
    EXPECT_TRUE(d.found());
    EXPECT_FALSE(d.timerEnabled());
}

TEST_F(PolledDiscovery, SaveButtonSelectsDeviceZeroThenSearches)
{
    hid.setAttached({named(kBadgeName)});
    BadgeDiscovery d = make("6.1");
    hid.clearCalls();
    // Save selects device 0 first; setActive(false) is the first step of the search that follows.
    d.saveClicked();
    const auto calls = hid.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "setDeviceIndex(0)");
    EXPECT_EQ(calls[1], "setActive(false)");
    EXPECT_TRUE(d.found());
}

TEST_F(PolledDiscovery, DeviceChangeRestartsPollingOnlyWhenStopped)
{
    hid.setAttached({named(kBadgeName)});
    BadgeDiscovery d = make("6.1");
    d.windowBuilt();
    tick(d, 5);
    ASSERT_TRUE(d.found());
    ASSERT_FALSE(d.timerEnabled());

    // Stopped: the change puts the not-found state in place and restarts polling.
    hid.clearCalls();
    // With the timer stopped, a device change clears the found state and name, refreshes the list
    // without searching and re-enables the timer, but keeps the device open.
    d.deviceChanged();
    EXPECT_FALSE(d.found());
    EXPECT_TRUE(d.name().empty());
    EXPECT_EQ(hid.calls(), (std::vector<std::string>{"update()"})) << "the list is refreshed, not searched";
    EXPECT_TRUE(d.timerEnabled());
    EXPECT_EQ(d.pollTicks(), 0);
    EXPECT_EQ(hid.openDevice(), 0) << "the handler does not close the device";

    // Running: a further change leaves the count alone.
    tick(d, 3);
    const size_t switches = timerSwitches.size();
    // With the timer running, the change neither resets the count nor switches the timer, so the
    // search still comes two ticks later, when the count reaches five.
    d.deviceChanged();
    EXPECT_EQ(d.pollTicks(), 3);
    EXPECT_EQ(timerSwitches.size(), switches) << "timer not touched while it runs";
    tick(d, 1);
    EXPECT_FALSE(d.found());
    tick(d, 1);
    EXPECT_TRUE(d.found()) << "found when the count reaches five";
}

TEST_F(PolledDiscovery, ASearchInsideASearchIsRefused)
{
    hid.setAttached({named(kBadgeName)});
    bool nested = false;
    BadgeDiscovery* self = nullptr;
    // The state-change callback calls runBadgeSearch again during a search; searchBusy refuses the
    // nested call, so only one update() happens.
    BadgeDiscovery d(hid, "6.1", {}, [&] {
        if (!nested && self->searchBusy()) {
            nested = true;
            self->runBadgeSearch();
        }
    });
    self = &d;
    d.runBadgeSearch();
    EXPECT_TRUE(nested);
    EXPECT_EQ(searches(hid), 1);
    EXPECT_TRUE(d.found());
    EXPECT_FALSE(d.searchBusy());
}

using ImmediateDiscovery = Fixture;

TEST_F(ImmediateDiscovery, SearchesAtOnceAndNeverPolls)
{
    hid.setAttached({named(kBadgeName)});
    BadgeDiscovery d = make("6.2");
    EXPECT_EQ(d.strategy(), DiscoveryStrategy::Immediate);
    d.windowBuilt();
    EXPECT_FALSE(d.timerEnabled());
    // Under Immediate the search runs on windowShown, not on windowBuilt.
    d.windowShown();
    EXPECT_EQ(searches(hid), 1);
    EXPECT_TRUE(d.found());

    tick(d, 10);
    EXPECT_EQ(searches(hid), 1) << "ticks do nothing";
    EXPECT_EQ(d.pollTicks(), 0);

    hid.setAttached({});
    // With the list emptied, the search closes the old badge and finds nothing, so the open device
    // becomes -1.
    d.deviceChanged();
    EXPECT_FALSE(d.found());
    EXPECT_EQ(hid.openDevice(), -1);

    hid.setAttached({named("USB Keyboard"), named(kBadgeName)});
    d.deviceBoxChanged();
    EXPECT_TRUE(d.found());
    EXPECT_EQ(d.index(), 1);
    EXPECT_TRUE(timerSwitches.empty());
}

TEST_F(ImmediateDiscovery, EverySearchStartsFromTheNotFoundState)
{
    hid.setAttached({named(kBadgeName)});
    std::vector<bool> seen;
    BadgeDiscovery* self = nullptr;
    // Each search notifies twice, first in the not-found state and then with the result, giving
    // false, true for each of the two searches.
    BadgeDiscovery d(hid, "6.2", {}, [&] { seen.push_back(self->found()); });
    self = &d;
    d.runBadgeSearch();
    d.runBadgeSearch();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
}

class OtherVersions : public Fixture, public testing::WithParamInterface<const char*> {};

TEST_P(OtherVersions, NeverSearch)
{
    hid.setAttached({named(kBadgeName)});
    BadgeDiscovery d = make(GetParam());
    EXPECT_EQ(d.strategy(), DiscoveryStrategy::None);
    d.windowBuilt();
    d.windowShown();
    tick(d, 20);
    d.deviceBoxChanged();
    d.saveClicked();
    d.runBadgeSearch();
    d.deviceChanged();
    // deviceChanged still refreshes the list, which is the one update() counted, but nothing is
    // searched or opened.
    EXPECT_EQ(searches(hid), 1) << "only the device change's list refresh";
    EXPECT_EQ(hid.openDevice(), -1);
    EXPECT_FALSE(d.found());
    EXPECT_FALSE(d.timerEnabled());
    EXPECT_TRUE(timerSwitches.empty());
}

// Only the exact strings "6.1" and "6.2" select a searching strategy; a trailing blank, a bare
// major number or any other version gives None.
INSTANTIATE_TEST_SUITE_P(Versions, OtherVersions, testing::Values("", "10.0", "5.1", "6.1 ", "6"));

}  // namespace
}  // namespace ravokit
