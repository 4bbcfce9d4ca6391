#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "device/HidDevice.h"

namespace ravokit {

/// When discovery searches, chosen by the platform version text.
enum class DiscoveryStrategy {
    Polled,     ///< "6.1": a search on every fifth tick of the 500 ms timer until found
    Immediate,  ///< "6.2": a search at once on show, device change and device box change
    None,       ///< any other text: never a search
};

/// The strategy of a version text.
DiscoveryStrategy discoveryStrategyFor(std::string_view osVersion);

/// Discovery's state and handlers, free of any toolkit: the UI forwards its
/// events here (window built and shown, timer tick, save button, device box,
/// device change), drives its 500 ms timer as told through the timer hook and
/// shows found() / name() as the found or not-found state after each call.
class BadgeDiscovery {
public:
    /// Ticks of the 500 ms timer before a search of the polled strategy.
    static constexpr int kTicksPerSearch = 5;

    /// `hid` must outlive the discovery. `setTimerEnabled` switches the UI's
    /// 500 ms timer (enabling it starts a fresh interval); `stateChanged`
    /// runs whenever the found or not-found state is put in place. Either
    /// may be empty.
    BadgeDiscovery(HidDevice& hid, std::string_view osVersion,
                   std::function<void(bool enabled)> setTimerEnabled = {},
                   std::function<void()> stateChanged = {});

    /// End of building the main window: the polled strategy enables the timer.
    void windowBuilt();
    /// The main window is shown: polled resets `PollTicks`, immediate searches.
    void windowShown();
    /// `Timer1Timer`, without the processing of pending events that the UI adds.
    void timerTick();
    /// `BSaveClick`: selects device 0 and searches.
    void saveClicked();
    /// `nrDeviceBox1Change`: the immediate strategy searches.
    void deviceBoxChanged();
    /// The device-change handler: not-found state, list refreshed, then the
    /// strategy's reaction (polling restarted when stopped / search at once).
    void deviceChanged();
    /// `RunBadgeSearch`: the common entry of all searches.
    void runBadgeSearch();

    DiscoveryStrategy strategy() const { return strategy_; }
    /// `BadgeFound`: the last search found and opened the badge.
    bool found() const { return found_; }
    /// Name of the found badge; empty in the not-found state.
    const std::string& name() const { return name_; }
    /// List index of the found badge, -1 in the not-found state.
    int index() const { return index_; }
    bool timerEnabled() const { return timerEnabled_; }
    int pollTicks() const { return pollTicks_; }
    bool searchBusy() const { return searchBusy_; }

private:
    void putNotFound();
    void setTimer(bool enabled);

    HidDevice& hid_;
    DiscoveryStrategy strategy_;
    std::function<void(bool)> setTimerEnabled_;
    std::function<void()> stateChanged_;
    bool found_ = false;
    std::string name_;
    int index_ = -1;
    bool timerEnabled_ = false;
    int pollTicks_ = 0;
    bool searchBusy_ = false;
};

}  // namespace ravokit
