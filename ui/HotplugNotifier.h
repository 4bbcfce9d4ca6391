#pragma once

#include "device/HotplugMonitor.h"

#include <QObject>

class QSocketNotifier;

namespace ravokit {

/// The hotplug monitor read on the UI thread: a socket notifier on its
/// netlink socket turns every hidraw device attached or removed into one
/// deviceChanged() signal. Where no monitor can be had it stays silent.
class HotplugNotifier : public QObject {
    Q_OBJECT
public:
    explicit HotplugNotifier(QObject* parent = nullptr);

    bool available() const { return monitor_.available(); }
    /// "udev", "kernel" or "none".
    const char* sourceName() const { return monitor_.sourceName(); }

signals:
    void deviceChanged();

private:
    void readEvents();

    HotplugMonitor monitor_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace ravokit
