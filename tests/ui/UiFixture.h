#pragma once

#include "device/testing/FakeHidDevice.h"
#include "ui/HostInfo.h"
#include "ui/ProgramState.h"
#include "ui/TFMmain.h"

#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ravokit::test {

/// Fixture font shapes: every glyph a solid block of `width` columns and
/// `height` rows, so each font renders a text differently.
struct FixtureFont {
    int height;
    int width;
};
inline constexpr FixtureFont kBigFixture{10, 3};
inline constexpr FixtureFont kNormalFixture{7, 2};
inline constexpr FixtureFont kSmallFixture{7, 1};

/// A temporary program folder: a would-be executable "ravokit", its settings
/// file "ravokit.ini" and Fonts/ holding the three fixture fonts.
class AppFolder {
public:
    AppFolder();

    std::string executablePath() const;
    QString iniPath() const;
    void writeIni(const QByteArray& content) const;
    /// The settings file as section -> key -> value; empty when missing.
    std::map<QString, std::map<QString, QByteArray>> readIni() const;
    HostInfo host(const std::string& osVersion = "6.1") const { return {executablePath(), osVersion}; }

private:
    QTemporaryDir dir_;
};

/// A main window on its own folder, program state and fake HID devices
/// (`attached` listed from the first enumeration on), shown.
struct MainWindowUnderTest {
    explicit MainWindowUnderTest(const std::string& osVersion = "6.1", const QByteArray& ini = QByteArray(),
                                 std::vector<FakeDeviceEntry> attached = {});
    ~MainWindowUnderTest();

    AppFolder folder;
    ProgramState state;
    FakeHidDevice hid;
    std::unique_ptr<TFMmain> window;
};

/// Clicks at a point of `root` on whichever widget lies on top there, as the
/// mouse would.
void clickAt(QWidget* root, QPoint point);

/// A text of n characters.
QString textOfLength(int n);

}  // namespace ravokit::test
