// How long saving three messages to the badge takes from the click to the
// status "Messages saved to the badge.", with a fake device that takes every
// report at once and the real pauses: against 800 + 50 x (reports - 1) ms.
// Also how responsive the window stays meanwhile. Runs the main window
// headless (QT_QPA_PLATFORM=offscreen).
#include "core/FileIo.h"
#include "core/Reports.h"
#include "device/testing/FakeHidDevice.h"
#include "ui/ImageButton.h"
#include "ui/ProgramState.h"
#include "ui/SendStatus.h"
#include "ui/TFMmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using namespace ravokit;

const char* const kSettings = "[message0]\ntext=Hello badge, this is message one\nfont=0\nshowmode=0\nspeed=1\n"
                              "[message1]\ntext=Second message^03 here\nfont=1\nshowmode=1\nspeed=2\n"
                              "[message2]\ntext=And the third one^12\nfont=2\nshowmode=2\nspeed=0\n";

void BM_SaveThreeMessages(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Fonts");
    for (const char* font : {"KOVA_10.hft", "KOVA_07R.hft", "KOVA_07.hft"})
        QFile::copy(QStringLiteral(RAVOKIT_FONTS_DIR) + font, dir.filePath(QStringLiteral("Fonts/") + font));
    QFile ini(dir.filePath("ravokit.ini"));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(kSettings) < 0) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    ini.close();

    ProgramState program;
    FakeDeviceEntry badge;
    badge.productString = "LS32 Custm HID";
    FakeHidDevice hid({badge});
    TFMmain window(program, {dir.filePath("ravokit").toStdString(), "6.1"}, nullptr, &hid);
    window.show();
    window.BSaveClick();
    if (!window.BadgeFound) {
        state.SkipWithError("the fake badge was not found");
        return;
    }

    // The window's responsiveness during the send: the longest gap between
    // the ticks of a 10 ms timer on the UI thread.
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(10);
    auto lastBeat = std::chrono::steady_clock::now();
    std::chrono::duration<double, std::milli> longestGap{0};
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const auto now = std::chrono::steady_clock::now();
        longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(now - lastBeat));
        lastBeat = now;
    });

    std::size_t reports = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(window.sePngXButtonDownLoad, Qt::LeftButton);
        lastBeat = std::chrono::steady_clock::now();
        heartbeat.start();
        while (window.sendingToBadge())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        heartbeat.stop();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (window.sendStatus->state() != SendStatus::State::Saved) {
            state.SkipWithError("the save did not succeed");
            return;
        }
        reports = window.sendStatus->total();
    }
    state.counters["reports"] = double(reports);
    state.counters["schedule_ms"] = double(800 + 50 * (reports - 1));
    state.counters["ui_longest_gap_ms"] = longestGap.count();
}
BENCHMARK(BM_SaveThreeMessages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
