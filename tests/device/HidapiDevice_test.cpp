#include "device/HidapiDevice.h"

#include <gtest/gtest.h>

namespace ravokit {
namespace {

// The real component without a device: what it does when nothing is open or
// selected. Transfers to a device are covered by the virtual-badge test in a VM.
TEST(HidapiDevice, RefusesWorkWithoutASelectedOrOpenDevice)
{
    HidapiDevice hid;
    hid.update();
    const int count = hid.deviceCount();
    EXPECT_GE(count, 0);

    hid.setDeviceIndex(count);  // one past the end selects none
    EXPECT_EQ(hid.deviceIndex(), -1);
    EXPECT_THROW(hid.updateDeviceDetails(), HidError);
    EXPECT_THROW(hid.setActive(true), HidError);
    EXPECT_THROW(hid.deviceName(count), HidError);
    EXPECT_FALSE(hid.active());

    hid.setActive(false);  // closing with nothing open is harmless
    Report report{};
    EXPECT_FALSE(hid.writeReport(report));
    EXPECT_EQ(hid.lastWriteError(), "no device is open");
}

}  // namespace
}  // namespace ravokit
