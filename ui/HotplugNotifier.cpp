/*
 * Bridges the hotplug monitor into Qt. When the monitor is available, a read notifier on its
 * descriptor calls readEvents, which emits deviceChanged once per event read.
 */
#include "ui/HotplugNotifier.h"

#include <QSocketNotifier>

namespace ravokit {

HotplugNotifier::HotplugNotifier(QObject* parent) : QObject(parent)
{
    // Without a monitor no notifier is made, so deviceChanged never fires.
    if (!monitor_.available())
        return;
    notifier_ = new QSocketNotifier(monitor_.fd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &HotplugNotifier::readEvents);
}

void HotplugNotifier::readEvents()
{
    for (std::size_t n = monitor_.readEvents().size(); n > 0; --n)
        emit deviceChanged();
}

}  // namespace ravokit
