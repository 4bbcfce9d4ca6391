// preview-timing: plays a real message in every show mode and speed on the
// offscreen platform, with the preview player as the program runs it, and
// measures when each frame is shown. Prints, per show mode and speed, the
// median and 99th percentile of |measured interval between two frames shown −
// the interval the speed table gives| and the process's CPU time per second of
// playback, then the same errors for the steps of the flash blink; the last
// line gives the worst of all of them. A bare sleeping thread gives the
// machine's own floor for comparison. Each row is cut to a fixed number of
// frames by a click on the LED surface, so that the whole run takes about a
// minute and a half.
#include "core/PreviewFrames.h"
#include "ui/MessageEdit.h"
#include "ui/PictureBox.h"
#include "ui/ProgramState.h"
#include "ui/TFMmain.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace ravokit;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kModeNames[] = {"Roll left", "Static", "Flash"};
constexpr const char* kSpeedNames[] = {"Slow", "Normal", "Fast"};

// Frame intervals measured per show mode (rows) and speed (columns): about
// 10 s of playback each.
constexpr int kIntervals[3][3] = {{50, 100, 200}, {5, 10, 20}, {6, 10, 14}};

// A real message, long enough for 20 pages in the Normal font.
const QString kMessage = QStringLiteral(
    "Ravokit shows this message on the badge, column after column, page after page, so that every show mode "
    "and every speed has enough frames to measure: the quick brown fox jumps over the lazy dog 0123456789.");

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// The value at rank ceil(p × n) of the sorted values.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(p * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

struct Row {
    std::vector<Clock::time_point> shown;  // ShowFrame of each frame
    std::vector<Clock::time_point> blinks; // each change of the lit layer's visibility
    double cpuAtFirst = 0;
    double cpuAtLast = 0;
};

// Records when the lit layer is hidden and shown (the flash blink).
class BlinkWatch : public QObject {
public:
    explicit BlinkWatch(std::vector<Clock::time_point>*& sink) : sink_(sink) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (sink_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            sink_->push_back(Clock::now());
        return false;
    }

private:
    std::vector<Clock::time_point>*& sink_;
};

// The machine's own floor for the same figure: a bare thread that sleeps to
// the deadlines of Roll left Fast and draws nothing.
std::vector<double> bareSleepErrors()
{
    constexpr int kWakeUps = 200;
    const auto step = speedDelay(kRollLeft, 2);
    std::vector<double> errors;
    std::thread sleeper([&] {
        Clock::time_point deadline = Clock::now(), last = deadline;
        for (int i = 0; i < kWakeUps; ++i) {
            deadline += step;
            std::this_thread::sleep_until(deadline);
            const Clock::time_point now = Clock::now();
            errors.push_back(std::abs(ms(now - last) - ms(step)));
            last = now;
        }
    });
    sleeper.join();
    errors.erase(errors.begin());  // the first interval starts before any sleep
    return errors;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // A program folder of its own: the real fonts, no settings file.
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("Fonts"));
    for (const char* font : {"KOVA_10.hft", "KOVA_07R.hft", "KOVA_07.hft"}) {
        const QString name = QString::fromLatin1(font);
        if (!QFile::copy(QStringLiteral(RAVOKIT_FONTS_DIR) + name, folder.filePath(QStringLiteral("Fonts/") + name))) {
            std::fprintf(stderr, "preview-timing: cannot copy the font %s from %s\n", font, RAVOKIT_FONTS_DIR);
            return 1;
        }
    }

    ProgramState state;
    TFMmain window(state, HostInfo{folder.filePath(QStringLiteral("ravokit")).toStdString(), "6.1"});
    window.setOverlay(new TForm1(&window, state));
    window.show();
    QCoreApplication::processEvents();

    Row rows[3][3];
    Row* current = nullptr;
    std::vector<Clock::time_point>* blinkSink = nullptr;
    BlinkWatch blinkWatch(blinkSink);
    window.ImageDiaplay->installEventFilter(&blinkWatch);
    int mode = 0;
    window.previewHooks.frameShown = [&](std::uint32_t, const QImage&) {
        const Clock::time_point now = Clock::now();
        Row& row = rows[mode][window.CurrentSlot];
        if (&row != current) {
            current = &row;
            row.cpuAtFirst = processCpuSeconds();
            blinkSink = &row.blinks;
        }
        row.shown.push_back(now);
        row.cpuAtLast = processCpuSeconds();
        // Enough frames: stop this row, the sequence goes on with the next.
        if (int(row.shown.size()) > kIntervals[mode][window.CurrentSlot])
            window.PLEDClick();
    };

    const std::string loadBefore = loadAverage();
    for (mode = 0; mode < 3; ++mode) {
        for (int speed = 0; speed < 3; ++speed) {
            window.edit(speed)->setText(kMessage);
            state.messages[size_t(speed)].font = 1;
            state.messages[size_t(speed)].showmode = mode;
            state.messages[size_t(speed)].speed = speed;
        }
        current = nullptr;
        window.PreviewAllRows();
        blinkSink = nullptr;
    }
    const std::vector<double> floorErrors = bareSleepErrors();
    const std::string loadAfter = loadAverage();

    std::printf("preview-timing: offscreen platform, load average before %s, after %s\n", loadBefore.c_str(),
                loadAfter.c_str());
    std::printf("%-12s %-7s %9s %12s %14s %11s %6s\n", "show mode", "speed", "intervals", "expected ms",
                "median err ms", "p99 err ms", "cpu %");
    double worstP99 = 0, worstCpu = 0;
    std::vector<double> blinkErrors[3];
    for (int m = 0; m < 3; ++m) {
        for (int s = 0; s < 3; ++s) {
            const Row& row = rows[m][s];
            // A flash page blinks for four steps before its speed wait.
            const auto expected = speedDelay(m, s) + (m == kFlash ? 4 * flashBlinkStep() : std::chrono::milliseconds(0));
            std::vector<double> errors;
            for (size_t i = 1; i < row.shown.size(); ++i)
                errors.push_back(std::abs(ms(row.shown[i] - row.shown[i - 1]) - ms(expected)));
            // Within each page, the blink's changes follow each other by one step.
            for (size_t i = 1; i < row.blinks.size(); ++i) {
                if (i % 4 != 0)
                    blinkErrors[s].push_back(std::abs(ms(row.blinks[i] - row.blinks[i - 1]) - ms(flashBlinkStep())));
            }
            const double playback = ms(row.shown.back() - row.shown.front()) / 1000;
            const double cpu = playback > 0 ? 100 * (row.cpuAtLast - row.cpuAtFirst) / playback : 0;
            const double median = percentile(errors, 0.5), p99 = percentile(errors, 0.99);
            worstP99 = std::max(worstP99, p99);
            worstCpu = std::max(worstCpu, cpu);
            std::printf("%-12s %-7s %9zu %12.0f %14.3f %11.3f %6.2f\n", kModeNames[m], kSpeedNames[s], errors.size(),
                        ms(expected), median, p99, cpu);
        }
    }
    for (int s = 0; s < 3; ++s) {
        const double p99 = percentile(blinkErrors[s], 0.99);
        worstP99 = std::max(worstP99, p99);
        std::printf("%-12s %-7s %9zu %12.0f %14.3f %11.3f %6s\n", "Flash blink", kSpeedNames[s], blinkErrors[s].size(),
                    ms(flashBlinkStep()), percentile(blinkErrors[s], 0.5), p99, "-");
    }
    std::printf("%-12s %-7s %9zu %12.0f %14.3f %11.3f %6s  (machine floor: a bare thread, no drawing)\n",
                "bare sleep", "-", floorErrors.size(), ms(speedDelay(kRollLeft, 2)), percentile(floorErrors, 0.5),
                percentile(floorErrors, 0.99), "-");
    std::printf("worst p99 error %.3f ms, cpu %.2f %%\n", worstP99, worstCpu);
    return 0;
}
