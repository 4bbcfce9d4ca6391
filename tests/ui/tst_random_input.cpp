// A long run of random input on the main window, checked after every step.
//
//   tst_random_input [--steps N] [--seed S] [--tail N] [--verbose]
//
// Without --seed a seed is drawn; either way it is printed first, with the
// command that replays the run step for step.
#include "RandomInputRun.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

using namespace ravokit::test;

namespace {

// seedGiven tells an explicit "--seed 0" apart from no seed at all. Without --tail, a failure
// prints the last 30 log lines.
struct Options {
    long steps = 1000;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    int tail = 30;
    bool echo = false;
};

// Every option except --verbose takes the next argument as its value. An unknown option, a missing
// value or a value that is not a whole decimal number makes the parse fail, and so does a negative
// step count or tail.
bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose") {
            options.echo = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        char* end = nullptr;
        const char* value = argv[++i];
        if (arg == "--steps")
            options.steps = std::strtol(value, &end, 10);
        else if (arg == "--seed")
            options.seed = std::strtoull(value, &end, 10), options.seedGiven = true;
        else if (arg == "--tail")
            options.tail = static_cast<int>(std::strtol(value, &end, 10));
        else
            return false;
        // The first test refuses an empty argument; the second refuses any characters the
        // conversion left unread, as in "12x".
        if (*value == '\0' || *end != '\0')
            return false;
    }
    return options.steps >= 0 && options.tail >= 0;
}

// One seed in four starts without a selected row: the first show selects
// row 0 only on platform version "6.1".
std::string osVersionFor(std::uint64_t seed) { return seed % 4 == 3 ? "10.0" : "6.1"; }

}  // namespace

int main(int argc, char** argv)
{
    // Without a platform chosen in the environment, the run uses the offscreen platform so that it
    // needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--steps N] [--seed S] [--tail N] [--verbose]\n", argv[0]);
        return 2;
    }
    // A drawn seed is printed just like a given one, so any run can be replayed.
    if (!options.seedGiven)
        options.seed = std::random_device()();
    // The platform version is derived from the seed, so a replay with the same seed starts from
    // the same row selection.
    const std::string os = osVersionFor(options.seed);
    std::printf("seed %llu; replay with: %s --seed %llu --steps %ld\n", static_cast<unsigned long long>(options.seed),
                argv[0], static_cast<unsigned long long>(options.seed), options.steps);
    std::printf("%ld steps, platform version \"%s\"\n", options.steps, os.c_str());
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    // The run lives outside the try so that the catch can report its step and log tail. If the
    // constructor itself throws, the run is null and the report shows step 0 with no lines.
    std::unique_ptr<RandomInputRun> run;
    try {
        run = std::make_unique<RandomInputRun>(options.seed, os);
        run->setEcho(options.echo);
        // Runs of 20000 steps or more report progress every 5000 steps; shorter ones pass 0.
        run->setProgressEvery(options.steps >= 20000 ? 5000 : 0);
        run->run(options.steps);
    } catch (const RuleBroken& broken) {
        const long step = run ? run->stepsDone() : 0;
        std::printf("FAIL at step %ld of seed %llu: %s\n", step, static_cast<unsigned long long>(options.seed),
                    broken.what());
        std::printf("last steps:\n");
        for (const QString& line : run ? run->logTail(options.tail) : QStringList())
            std::printf("  %s\n", qPrintable(line));
        // The replay command asks for exactly the failing step's count of steps, so a replay stops
        // where the rule broke.
        std::printf("replay with: %s --seed %llu --steps %ld\n", argv[0], static_cast<unsigned long long>(options.seed),
                    step);
        // The exit status is 1 for a broken rule, 2 for bad arguments and 0 for a pass.
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("PASS: %ld steps in %.1f s; longest text %d characters\n", run->stepsDone(), seconds,
                run->longestText());
    std::printf("steps and events:\n");
    for (const auto& [what, count] : run->tally())
        std::printf("  %-40s %ld\n", qPrintable(what), count);
    std::printf("seconds:\n");
    for (const auto& [what, seconds] : run->seconds())
        std::printf("  %-40s %.1f\n", qPrintable(what), seconds);
    return 0;
}
