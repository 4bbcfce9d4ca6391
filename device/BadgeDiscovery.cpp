/*
 * Turns UI events into badge searches according to a strategy fixed at construction from the
 * version text. The polled strategy drives the UI timer through setTimer and counts ticks,
 * searching every kTicksPerSearch ticks and re-arming until a badge is found. The immediate
 * strategy searches directly from show, device-box and device-change events. Every search goes
 * through runBadgeSearch, which puts the not-found state, asks findBadge and, on success, stores
 * the name and index and notifies the UI.
 */
#include "device/BadgeDiscovery.h"

#include "device/BadgeFinder.h"

namespace ravokit {

DiscoveryStrategy discoveryStrategyFor(std::string_view osVersion)
{
    // Exact text comparison, so "6.10" or "6.1 " gives None.
    if (osVersion == "6.1")
        return DiscoveryStrategy::Polled;
    if (osVersion == "6.2")
        return DiscoveryStrategy::Immediate;
    return DiscoveryStrategy::None;
}

BadgeDiscovery::BadgeDiscovery(HidDevice& hid, std::string_view osVersion,
                               std::function<void(bool)> setTimerEnabled,
                               std::function<void()> stateChanged)
    : hid_(hid),
      strategy_(discoveryStrategyFor(osVersion)),
      setTimerEnabled_(std::move(setTimerEnabled)),
      stateChanged_(std::move(stateChanged))
{
}

void BadgeDiscovery::windowBuilt()
{
    if (strategy_ == DiscoveryStrategy::Polled)
        setTimer(true);
}

void BadgeDiscovery::windowShown()
{
    if (strategy_ == DiscoveryStrategy::Polled)
        pollTicks_ = 0;
    else if (strategy_ == DiscoveryStrategy::Immediate)
        deviceBoxChanged();
}

void BadgeDiscovery::timerTick()
{
    if (strategy_ != DiscoveryStrategy::Polled)
        return;
    ++pollTicks_;
    // With 5 ticks of 500 ms, ticks 1 to 4 return here and the fifth searches, 2.5 s after the
    // count began.
    if (pollTicks_ < kTicksPerSearch)
        return;
    // The timer stays off during the search so no tick arrives mid-search; re-enabling below
    // starts a fresh interval.
    setTimer(false);
    saveClicked();
    pollTicks_ = 0;
    if (!found_)
        setTimer(true);
}

void BadgeDiscovery::saveClicked()
{
    hid_.setDeviceIndex(0);
    runBadgeSearch();
}

void BadgeDiscovery::deviceBoxChanged()
{
    if (strategy_ == DiscoveryStrategy::Immediate)
        runBadgeSearch();
}

void BadgeDiscovery::deviceChanged()
{
    putNotFound();
    hid_.update();
    if (strategy_ == DiscoveryStrategy::Polled) {
        // A running timer keeps its count; only a stopped one, as after a find, restarts from
        // zero.
        if (!timerEnabled_) {
            pollTicks_ = 0;
            setTimer(true);
        }
    } else if (strategy_ == DiscoveryStrategy::Immediate) {
        deviceBoxChanged();
    }
}

void BadgeDiscovery::runBadgeSearch()
{
    if (strategy_ == DiscoveryStrategy::None)
        return;
    if (strategy_ == DiscoveryStrategy::Polled) {
        // Only the polled path marks the search busy, so a tick arriving during a search returns
        // here.
        if (searchBusy_)
            return;
        searchBusy_ = true;
    }
    // The UI shows not-found for the whole search; on success stateChanged fires a second time
    // with the found state.
    putNotFound();
    BadgeSearchResult result;
    try {
        result = findBadge(hid_);
    } catch (...) {
        // The flag is cleared before rethrowing, else every later polled search would return at
        // the busy check.
        searchBusy_ = false;
        throw;
    }
    searchBusy_ = false;
    if (result.found()) {
        found_ = true;
        name_ = result.name;
        index_ = result.index;
        if (stateChanged_)
            stateChanged_();
    }
}

void BadgeDiscovery::putNotFound()
{
    found_ = false;
    name_.clear();
    index_ = -1;
    if (stateChanged_)
        stateChanged_();
}

void BadgeDiscovery::setTimer(bool enabled)
{
    timerEnabled_ = enabled;
    if (setTimerEnabled_)
        setTimerEnabled_(enabled);
}

}  // namespace ravokit
