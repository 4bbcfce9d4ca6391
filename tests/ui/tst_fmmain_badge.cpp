// The badge link in the main window: discovery through the window's handlers
// and saving to a fake badge, with pauses the tests control.
#include "UiFixture.h"

#include "core/FileIo.h"
#include "core/Reports.h"
#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"
#include "ui/RavokitApplication.h"
#include "ui/SendStatus.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace ravokit;
using namespace ravokit::test;
using namespace std::chrono_literals;

// Registers the device list type so it can be a test data column.
Q_DECLARE_METATYPE(std::vector<ravokit::FakeDeviceEntry>)

namespace {

// The product string discovery matches exactly. The data rows show that a change of case or a
// trailing blank makes it miss.
constexpr const char* kBadge = "LS32 Custm HID";
// Save button picture while a badge is found.
constexpr int kSaveNormal = 4;
// Save button picture while no badge is found.
constexpr int kSaveInvalid = 7;

// Builds an entry with only the product string set; every failure switch keeps its default.
FakeDeviceEntry device(const char* name)
{
    FakeDeviceEntry entry;
    entry.productString = name;
    return entry;
}

FakeDeviceEntry badge() { return device(kBadge); }

// Three messages long enough for several reports.
const QByteArray kThreeMessages = "[message0]\ntext=Hello badge, this is message one\nfont=0\nshowmode=0\nspeed=1\n"
                                  "[message1]\ntext=Second message^03 here\nfont=1\nshowmode=1\nspeed=2\n"
                                  "[message2]\ntext=And the third one\nfont=2\nshowmode=2\nspeed=0\n";

// The window's badge state as one comparable text.
QString discoveryState(const TFMmain& w)
{
    // Puts four facts into one text, so a single comparison shows which of them differ.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(w.EUSBName->text())
        .arg(w.sePngXButtonDownLoad->isEnabled() ? "enabled" : "disabled")
        .arg(w.sePngXButtonDownLoad->normalImage())
        .arg(w.BadgeFound ? "found" : "not found");
}

QString foundState() { return QStringLiteral("%1|enabled|%2|found").arg(kBadge).arg(kSaveNormal); }
QString notFoundState() { return QStringLiteral("Not found!|disabled|%1|not found").arg(kSaveInvalid); }

// A search shows up in the fake device's call log as "setActive(false)". clearCalls empties that
// log so a later check sees only new searches.
bool searched(const FakeHidDevice& hid)
{
    const auto calls = hid.calls();
    return std::find(calls.begin(), calls.end(), "setActive(false)") != calls.end();
}

// Pauses that pass at once, recorded.
class RecordingSleeper {
public:
    // The returned function captures this object, so the RecordingSleeper must outlive the send.
    // The lock is needed because the pauses run on the sending thread.
    UploadSender::Sleeper sleeper()
    {
        return [this](std::chrono::milliseconds d) {
            std::lock_guard lock(mutex_);
            pauses_.push_back(d);
        };
    }
    std::vector<std::chrono::milliseconds> pauses() const
    {
        std::lock_guard lock(mutex_);
        return pauses_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::chrono::milliseconds> pauses_;
};

// Pauses that the test lets pass one at a time, so it can look at the window
// while the send is under way.
class GateSleeper {
public:
    // Each pause counts itself as waiting, then blocks until passed_ < allowed_. With allowed_ at
    // 0 the first pause holds; allow(1) lets it pass, and the next pause holds until allowed_
    // reaches 2.
    UploadSender::Sleeper sleeper()
    {
        return [this](std::chrono::milliseconds) {
            std::unique_lock lock(mutex_);
            ++waiting_;
            changed_.notify_all();
            // A limit, so a failed test ends instead of hanging.
            changed_.wait_for(lock, 30s, [&] { return passed_ < allowed_; });
            ++passed_;
        };
    }
    void allow(int n)
    {
        std::lock_guard lock(mutex_);
        allowed_ += n;
        changed_.notify_all();
    }
    // Allows 1 << 20 = 1048576 pauses, far more than any send here makes.
    void open() { allow(1 << 20); }
    /// Pauses begun so far.
    int waiting() const
    {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    int passed_ = 0;
    int allowed_ = 0;
};

// The save writes its combined image as message.bin beside the executable path.
std::vector<std::uint8_t> messageBin(const AppFolder& folder)
{
    return readFile(QFileInfo(QString::fromStdString(folder.executablePath())).dir().filePath("message.bin").toStdString());
}

// Keeps only the report bytes, dropping which device each write went to.
std::vector<Report> reportsWritten(const FakeHidDevice& hid)
{
    std::vector<Report> reports;
    for (const FakeHidDevice::Write& w : hid.writes())
        reports.push_back(w.report);
    return reports;
}

// Finds the badge the way the user can under "6.1": the device panel's Save button.
void findBadgeNow(TFMmain& w)
{
    // Under "6.1" the device panel's Save button searches at once.
    w.BSave->click();
    QCOMPARE(discoveryState(w), foundState());
}

void clickSaveToBadge(TFMmain& w) { QTest::mouseClick(w.sePngXButtonDownLoad, Qt::LeftButton); }

}  // namespace

class tst_FMmainBadge : public QObject {
    Q_OBJECT
private slots:
    void discovery_data();
    void discovery();
    void deviceBoxShowsTheListAndTakesAChoice_data();
    void deviceBoxShowsTheListAndTakesAChoice();
    void pollingFindsOnTheFifthTick();
    void pollingRepeatsUntilFound();
    void immediateStrategySearchesAtOnce();
    void otherVersionsNeverSearch_data();
    void otherVersionsNeverSearch();
    void saveWithAllTextsEmptySendsTheHeader();
    void saveSendsEveryReportWithThePauses();
    void writeFailureIsReported_data();
    void writeFailureIsReported();
    void fileErrorEndsTheSaveBeforeAnyReport();
    void sendShowsProgressBlocksInputAndHoldsDiscovery();
    void closingDuringASendLetsItFinish();
};

void tst_FMmainBadge::discovery_data()
{
    QTest::addColumn<std::vector<FakeDeviceEntry>>("devices");
    // badgeAt is the index of the device expected to be opened.
    QTest::addColumn<int>("badgeAt");  // -1: not found

    FakeDeviceEntry openFails = badge();
    openFails.openFails = true;
    FakeDeviceEntry detailsThrow = badge();
    detailsThrow.detailsThrow = true;

    QTest::newRow("no devices") << std::vector<FakeDeviceEntry>{} << -1;
    QTest::newRow("badge first") << std::vector{badge(), device("Keyboard")} << 0;
    QTest::newRow("badge not first") << std::vector{device("Keyboard"), device("Mouse"), badge()} << 2;
    // With two badges listed, the lower index wins.
    QTest::newRow("badge twice: the lower index") << std::vector{device("Keyboard"), badge(), badge()} << 1;
    QTest::newRow("name differs in case") << std::vector{device("LS32 custm HID")} << -1;
    QTest::newRow("name with a trailing blank") << std::vector{device("LS32 Custm HID ")} << -1;
    QTest::newRow("open fails") << std::vector{openFails} << -1;
    // A failed open ends the search: the second badge is never tried.
    QTest::newRow("open of the first badge fails: no second try") << std::vector{openFails, badge()} << -1;
    // A device whose details throw is skipped, and the search goes on to the next one.
    QTest::newRow("details throw: the next device is examined") << std::vector{detailsThrow, badge()} << 1;
}

void tst_FMmainBadge::discovery()
{
    QFETCH(std::vector<FakeDeviceEntry>, devices);
    QFETCH(int, badgeAt);

    MainWindowUnderTest ui("6.1", QByteArray(), devices);
    TFMmain& w = *ui.window;
    // Under "6.1", nothing has been found by the time the window is shown.
    QCOMPARE(discoveryState(w), notFoundState());  // as the form starts

    w.BSave->click();
    QCOMPARE(discoveryState(w), badgeAt >= 0 ? foundState() : notFoundState());
    // The index of the device the fake has open, or -1 for none.
    QCOMPARE(ui.hid.openDevice(), badgeAt);
    // The device box lists every attached device, whether or not a badge was found.
    QCOMPARE(w.nrDeviceBox1->count(), int(devices.size()));
    if (badgeAt >= 0) {
        QCOMPARE(w.nrDeviceBox1->currentIndex(), badgeAt);
        QCOMPARE(w.nrDeviceBox1->currentText(), QString(kBadge));
    }

    // A device change puts the not-found state in place at once; the device
    // itself stays open until the next search.
    w.DeviceChange();
    QCOMPARE(discoveryState(w), notFoundState());
}

void tst_FMmainBadge::deviceBoxShowsTheListAndTakesAChoice_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("choiceSearches");
    QTest::newRow("6.1: the choice only selects") << "6.1" << false;
    QTest::newRow("6.2: the choice searches") << "6.2" << true;
}

void tst_FMmainBadge::deviceBoxShowsTheListAndTakesAChoice()
{
    QFETCH(QString, version);
    QFETCH(bool, choiceSearches);

    MainWindowUnderTest ui(version.toStdString(), QByteArray(), {device("Keyboard"), badge()});
    TFMmain& w = *ui.window;
    // Not editable, so the box only offers the listed devices.
    QVERIFY(!w.nrDeviceBox1->isEditable());
    QCOMPARE(w.nrDeviceBox1->count(), 2);  // listed from the start
    if (version == "6.1")
        findBadgeNow(w);
    QCOMPARE(w.nrDeviceBox1->itemText(0), QString("Keyboard"));
    QCOMPARE(w.nrDeviceBox1->currentIndex(), 1);

    ui.hid.clearCalls();
    // Key_Up moves the current index from 1 to 0.
    QTest::keyClick(w.nrDeviceBox1, Qt::Key_Up);  // the user chooses the keyboard
    const auto calls = ui.hid.calls();
    QVERIFY(!calls.empty());
    // The chosen index is handed to the device layer before anything else happens.
    QCOMPARE(calls.front(), std::string("setDeviceIndex(0)"));
    QCOMPARE(searched(ui.hid), choiceSearches);
    // A search ends on the badge again; without one the box shows the choice.
    QCOMPARE(w.nrDeviceBox1->currentIndex(), choiceSearches ? 1 : 0);
    // Either way the badge stays found.
    QCOMPARE(discoveryState(w), foundState());
}

void tst_FMmainBadge::pollingFindsOnTheFifthTick()
{
    MainWindowUnderTest ui("6.1", QByteArray(), {badge()});
    TFMmain& w = *ui.window;
    w.Timer1->setInterval(3600 * 1000);  // the test ticks, not the clock
    QVERIFY(w.Timer1->isActive());

    for (int tick = 1; tick <= 4; ++tick) {
        bool pendingRan = false;
        QObject pending;  // takes the waiting event with it when this check ends
        QTimer::singleShot(0, &pending, [&] { pendingRan = true; });
        // Ticks are driven by calling the handler directly.
        w.Timer1Timer();
        QVERIFY2(pendingRan, "every tick processes the waiting events");
        // The first four ticks only count; no search runs before the fifth.
        QCOMPARE(w.PollTicks, tick);
        QVERIFY(!searched(ui.hid));
        QCOMPARE(discoveryState(w), notFoundState());
    }
    // The fifth tick searches and finds the badge.
    w.Timer1Timer();
    QCOMPARE(discoveryState(w), foundState());
    QVERIFY(!w.Timer1->isActive());  // polling stops once found
    QCOMPARE(w.PollTicks, 0);
    // The count resets to 0 and no search is left marked busy.
    QVERIFY(!w.SearchBusy);

    // A device change restarts the stopped polling ...
    ui.hid.clearCalls();
    w.DeviceChange();
    QCOMPARE(discoveryState(w), notFoundState());
    QVERIFY(!searched(ui.hid));
    // The polling restarts from a count of zero.
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(w.PollTicks, 0);

    // ... but leaves running polling and its count alone.
    w.Timer1Timer();
    w.Timer1Timer();
    w.DeviceChange();
    // The count stays at 2 through the device change, so three more ticks reach five and search.
    QCOMPARE(w.PollTicks, 2);
    QVERIFY(w.Timer1->isActive());
    for (int tick = 3; tick <= 5; ++tick)
        w.Timer1Timer();
    QCOMPARE(discoveryState(w), foundState());
    QVERIFY(!w.Timer1->isActive());
}

void tst_FMmainBadge::pollingRepeatsUntilFound()
{
    MainWindowUnderTest ui("6.1");
    TFMmain& w = *ui.window;
    w.Timer1->setInterval(3600 * 1000);

    // Five ticks with no badge attached: one search and nothing found. Polling goes on with its
    // count reset to 0.
    for (int tick = 0; tick < 5; ++tick)
        w.Timer1Timer();
    QVERIFY(searched(ui.hid));
    QCOMPARE(discoveryState(w), notFoundState());
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(w.PollTicks, 0);

    // Because the count restarted, a badge attached now is found only on the fifth tick after.
    ui.hid.setAttached({badge()});
    for (int tick = 0; tick < 4; ++tick)
        w.Timer1Timer();
    QCOMPARE(discoveryState(w), notFoundState());
    w.Timer1Timer();
    QCOMPARE(discoveryState(w), foundState());
}

void tst_FMmainBadge::immediateStrategySearchesAtOnce()
{
    // Under "6.2" the search runs while the window is being shown.
    MainWindowUnderTest ui("6.2", QByteArray(), {device("Keyboard"), badge()});
    TFMmain& w = *ui.window;
    QCOMPARE(discoveryState(w), foundState());  // found while being shown
    QVERIFY(!w.Timer1->isActive());

    ui.hid.setAttached({device("Keyboard")});
    // Under "6.2", a device change refreshes the list and searches at once, with no polling.
    w.DeviceChange();
    QCOMPARE(discoveryState(w), notFoundState());
    QCOMPARE(w.nrDeviceBox1->count(), 1);

    ui.hid.setAttached({badge(), device("Keyboard")});
    w.DeviceChange();
    QCOMPARE(discoveryState(w), foundState());
    QVERIFY(!w.Timer1->isActive());

    w.Timer1Timer();  // a tick does nothing under "6.2"
    QCOMPARE(w.PollTicks, 0);
}

void tst_FMmainBadge::otherVersionsNeverSearch_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("empty") << "";
    QTest::newRow("5.1") << "5.1";
    QTest::newRow("10.0") << "10.0";
    // Only the exact text counts: "6.1" with a trailing blank never searches.
    QTest::newRow("6.1 with a blank") << "6.1 ";
}

void tst_FMmainBadge::otherVersionsNeverSearch()
{
    QFETCH(QString, version);
    MainWindowUnderTest ui(version.toStdString(), QByteArray(), {badge()});
    TFMmain& w = *ui.window;
    QVERIFY(!w.Timer1->isActive());

    // Tries every trigger that searches under "6.1" or "6.2", including more ticks than one poll
    // needs.
    for (int tick = 0; tick < 6; ++tick)
        w.Timer1Timer();
    w.BSave->click();
    w.nrDeviceBox1Change();
    w.DeviceChange();
    QTest::keyClick(w.nrDeviceBox1, Qt::Key_Down);

    QVERIFY(!searched(ui.hid));
    QCOMPARE(ui.hid.openDevice(), -1);
    QCOMPARE(discoveryState(w), notFoundState());
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.PollTicks, 0);
}

void tst_FMmainBadge::saveWithAllTextsEmptySendsTheHeader()
{
    // All three texts are empty, leaving only the header.
    MainWindowUnderTest ui("6.1", "[message0]\ntext=\n[message1]\ntext=\n[message2]\ntext=\n", {badge()});
    TFMmain& w = *ui.window;
    RecordingSleeper pauses;
    w.setUploadSleeper(pauses.sleeper());
    findBadgeNow(w);

    clickSaveToBadge(w);
    QTRY_VERIFY(!w.sendingToBadge());

    const std::vector<std::uint8_t> image = messageBin(ui.folder);
    // The image holds only its 64-byte header.
    QCOMPARE(image.size(), size_t(64));
    QCOMPARE(reportsWritten(ui.hid), frameReports(image));  // one report: 0x00, then the header
    // A single pause of 800 ms, taken after the one report.
    QCOMPARE(pauses.pauses(), std::vector<std::chrono::milliseconds>{800ms});
    QCOMPARE(w.sendStatus->state(), SendStatus::State::Saved);
    QCOMPARE(w.sendStatus->text(), QString("Messages saved to the badge."));
    QVERIFY(w.sendStatus->isVisible());
}

void tst_FMmainBadge::saveSendsEveryReportWithThePauses()
{
    MainWindowUnderTest ui("6.1", kThreeMessages, {device("Keyboard"), badge()});
    TFMmain& w = *ui.window;
    RecordingSleeper pauses;
    w.setUploadSleeper(pauses.sleeper());
    findBadgeNow(w);
    // The fields are the texts' source: slot 1's field is empty now.
    w.Edit1->setText(QString());

    clickSaveToBadge(w);
    QTRY_VERIFY(!w.sendingToBadge());

    const std::vector<std::uint8_t> image = messageBin(ui.folder);
    const std::vector<Report> expected = frameReports(image);
    // At least three reports, so middle reports and their pauses are exercised.
    QVERIFY(expected.size() >= 3);
    QCOMPARE(reportsWritten(ui.hid), expected);
    // Device index 1, because the badge is listed second.
    for (const FakeHidDevice::Write& write : ui.hid.writes())
        QCOMPARE(write.device, 1);
    // The first report is followed by 800 ms and every later report by 50 ms. With four reports
    // the schedule is 800, 50, 50, 50.
    std::vector<std::chrono::milliseconds> schedule(expected.size(), 50ms);
    schedule[0] = 800ms;
    QCOMPARE(pauses.pauses(), schedule);
    // Slot s's length is a big-endian 16-bit value at bytes 16 + 2s and 17 + 2s. For slot 2, bytes
    // 0x01 and 0x2C at 20 and 21 give 300.
    const auto length = [&](int slot) { return image[size_t(16 + 2 * slot)] * 256 + image[size_t(17 + 2 * slot)]; };
    QVERIFY(length(0) > 0);
    // The emptied field gives slot 1 a zero length, although the settings file gave it text.
    QCOMPARE(length(1), 0);
    QVERIFY(length(2) > 0);
    // Each non-empty slot was rendered into its own file beside the program.
    const QDir dir = QFileInfo(QString::fromStdString(ui.folder.executablePath())).dir();
    QVERIFY(dir.exists("message0.bin"));
    QVERIFY(!dir.exists("message1.bin"));
    QVERIFY(dir.exists("message2.bin"));
    QCOMPARE(w.sendStatus->state(), SendStatus::State::Saved);
    QCOMPARE(w.sendStatus->done(), expected.size());
    QCOMPARE(w.sendStatus->total(), expected.size());
    QCOMPARE(discoveryState(w), foundState());
}

void tst_FMmainBadge::writeFailureIsReported_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("onward");
    QTest::addColumn<QString>("error");

    // failAt counts reports from zero. With onward set, that write and every later one fail.
    QTest::newRow("the first report") << 0 << false << "I/O error";
    QTest::newRow("one in the middle") << 1 << false << "timed out after 2 s";
    QTest::newRow("the device gone from the second on") << 1 << true << "No such device";
}

void tst_FMmainBadge::writeFailureIsReported()
{
    QFETCH(int, failAt);
    QFETCH(bool, onward);
    QFETCH(QString, error);

    FakeDeviceEntry failing = badge();
    failing.writeFailsAt = failAt;
    failing.writeFailsOnward = onward;
    failing.writeError = error.toStdString();
    MainWindowUnderTest ui("6.1", kThreeMessages, {failing});
    TFMmain& w = *ui.window;
    RecordingSleeper pauses;
    w.setUploadSleeper(pauses.sleeper());
    findBadgeNow(w);

    clickSaveToBadge(w);
    QTRY_VERIFY(!w.sendingToBadge());

    const std::vector<Report> expected = frameReports(messageBin(ui.folder));
    // Writing continues after a failure, so every report is still attempted and each one gets its
    // pause.
    QCOMPARE(reportsWritten(ui.hid), expected);  // every report attempted
    QCOMPARE(pauses.pauses().size(), expected.size());
    QCOMPARE(w.sendStatus->state(), SendStatus::State::Failed);
    // The message counts from one: failing at index 1 reads "report 2 of" the total.
    QCOMPARE(w.sendStatus->text(), QString("Sending to the badge failed at report %1 of %2: %3")
                                       .arg(failAt + 1)
                                       .arg(expected.size())
                                       .arg(error));
    QVERIFY(w.sendStatus->isVisible());
    // Discovery's state is the transfer's business no more than before.
    QCOMPARE(discoveryState(w), foundState());
}

void tst_FMmainBadge::fileErrorEndsTheSaveBeforeAnyReport()
{
    MainWindowUnderTest ui("6.1", kThreeMessages, {badge()});
    TFMmain& w = *ui.window;
    findBadgeNow(w);
    const QDir dir = QFileInfo(QString::fromStdString(ui.folder.executablePath())).dir();
    // A folder named message.bin makes writing the image file fail.
    QVERIFY(dir.mkdir("message.bin"));

    auto* app = static_cast<RavokitApplication*>(QCoreApplication::instance());
    QStringList shown;
    app->setErrorDisplay([&](const QString& text) { shown << text; });
    // Restores the normal error display however the test ends.
    const auto restore = qScopeGuard([app] { app->setErrorDisplay(RavokitApplication::showError); });

    clickSaveToBadge(w);
    // The file error is shown once, naming the path. The save ends before any report, the status
    // line stays hidden and editing stays enabled.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(dir.filePath("message.bin")), qPrintable(shown[0]));
    QVERIFY(!w.sendingToBadge());
    QVERIFY(ui.hid.writes().empty());
    QVERIFY(w.sendStatus->isHidden());
    QVERIFY(w.Edit0->isEnabled());
    QCOMPARE(discoveryState(w), foundState());
}

void tst_FMmainBadge::sendShowsProgressBlocksInputAndHoldsDiscovery()
{
    MainWindowUnderTest ui("6.1", kThreeMessages, {badge()});
    TFMmain& w = *ui.window;
    // A long interval, so only the explicit ticks below drive polling.
    w.Timer1->setInterval(3600 * 1000);
    GateSleeper gate;
    w.setUploadSleeper(gate.sleeper());
    // Opens the gate on any exit, so a failed check does not leave the sender blocked while the
    // window is destroyed.
    const auto release = qScopeGuard([&] { gate.open(); });
    findBadgeNow(w);
    const QString text0 = w.Edit0->text();
    // From here the call log holds only what happens during the send.
    ui.hid.clearCalls();

    clickSaveToBadge(w);
    // message.bin is already written when the click returns, so the total can be read from it.
    const size_t total = frameReports(messageBin(ui.folder)).size();
    QVERIFY(w.sendingToBadge());
    QTRY_COMPARE(w.sendStatus->done(), size_t(1));
    // The first report is written and the sender is held in the pause after it.
    QTRY_COMPARE(gate.waiting(), 1);  // in the pause after the first report
    QCOMPARE(w.sendStatus->state(), SendStatus::State::Sending);
    QCOMPARE(w.sendStatus->total(), total);
    QCOMPARE(w.sendStatus->text(), QString("Saving to the badge: 1 of %1 reports sent").arg(total));
    QVERIFY(w.sendStatus->isVisible());

    // The editor, the preview and save buttons and the device panel take no input.
    for (QWidget* control : std::initializer_list<QWidget*>{w.Edit0, w.Edit2, w.sePngXButton36, w.sePngXButtonDownLoad,
                                                            w.sePngXButton1Font1, w.sePngXButton3Speed2, w.BSave,
                                                            w.nrDeviceBox1})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QTest::keyClicks(w.Edit0, "xyz");
    // Disabled, the field ignores the typed keys.
    QCOMPARE(w.Edit0->text(), text0);
    w.SaveToBadge();  // a second save does not start

    // Discovery's events wait: nothing touches the device but the writes.
    w.DeviceChange();
    w.BSaveClick();
    w.Timer1Timer();
    // Lets one pause pass, so exactly one more report is written.
    gate.allow(1);
    QTRY_COMPARE(w.sendStatus->done(), size_t(2));
    for (const std::string& call : ui.hid.calls())
        QCOMPARE(call, std::string("writeReport()"));
    // The badge's name stays shown while the held events wait.
    QCOMPARE(discoveryState(w).section('|', 0, 0), QString(kBadge));

    // Lets every remaining pause pass, so the send runs to its end.
    gate.open();
    QTRY_VERIFY(!w.sendingToBadge());
    QCOMPARE(int(ui.hid.writes().size()), int(total));
    QCOMPARE(w.sendStatus->state(), SendStatus::State::Saved);
    for (QWidget* control : std::initializer_list<QWidget*>{w.Edit0, w.sePngXButton36, w.sePngXButtonDownLoad,
                                                            w.sePngXButton1Font1, w.BSave, w.nrDeviceBox1})
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    // The held events ran afterwards: the device change (list refreshed,
    // polling restarted), then the search of the Save button.
    QVERIFY(searched(ui.hid));
    // Polling is running again after the held device change.
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(discoveryState(w), foundState());
}

void tst_FMmainBadge::closingDuringASendLetsItFinish()
{
    MainWindowUnderTest ui("6.1", kThreeMessages, {badge()});
    TFMmain& w = *ui.window;
    GateSleeper gate;
    w.setUploadSleeper(gate.sleeper());
    const auto release = qScopeGuard([&] { gate.open(); });
    findBadgeNow(w);

    clickSaveToBadge(w);
    const size_t total = frameReports(messageBin(ui.folder)).size();
    // The sender is held after its first report.
    QTRY_COMPARE(gate.waiting(), 1);
    // Only closes the window; it still exists and its send is still held.
    w.close();
    // Opened from another thread so the pauses can pass while the test thread waits in the
    // window's destructor.
    std::thread opener([&] { gate.open(); });
    ui.window.reset();  // waits for the sending thread; its posted news goes nowhere
    opener.join();
    // Every report was written although the window closed mid-send.
    QCOMPARE(ui.hid.writes().size(), total);
    // Runs the event loop once more with the window gone, so any event the send left queued is
    // handled inside this test.
    QCoreApplication::processEvents();
}

// Uses RavokitApplication so the error display can be swapped through the application instance.
int main(int argc, char** argv)
{
    RavokitApplication app(argc, argv);
    tst_FMmainBadge test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fmmain_badge.moc"
