#include "ui/HostInfo.h"

#include <QCoreApplication>

namespace ravokit {

namespace {
// On Linux the program behaves as on the platform version whose discovery
// strategy polls: tooltips on, row 0 selected at the first show.
constexpr const char* kLinuxVersionText = "6.1";
}  // namespace

HostInfo HostInfo::current()
{
    return {QCoreApplication::applicationFilePath().toStdString(), kLinuxVersionText};
}

}  // namespace ravokit
