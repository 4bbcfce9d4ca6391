// ravokit-virtual-badge: a badge in software. Creates a HID device named
// "LS32 Custm HID" through /dev/uhid, takes every output report written to
// it, reassembles the upload image and prints what the badge would now hold.

#include "BadgeUpload.h"
#include "UhidDevice.h"

#include <linux/uhid.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Only onStopSignal sets this flag, and the loop tests it before each wait.
volatile sig_atomic_t stopRequested = 0;

void onStopSignal(int)
{
    stopRequested = 1;
}

void usage(std::ostream& out)
{
    out << "usage: ravokit-virtual-badge [--out FILE] [--log FILE] [--destroy-after N] [--name NAME]\n"
           "  Creates a virtual LED badge (needs /dev/uhid) and prints every upload it receives.\n"
           "  --out FILE         write each complete upload image to FILE\n"
           "  --log FILE         log every report: monotonic time in s, index, size, bytes in hex\n"
           "  --destroy-after N  unplug the device after N reports and exit\n"
           "  --name NAME        product string (default \"LS32 Custm HID\")\n"
           "Stops on SIGTERM or SIGINT, removing the device.\n";
}

// Gives the log's timestamps from a clock that changes to the wall clock do not move.
double monotonicSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string outPath, logPath, name = "LS32 Custm HID";
    long destroyAfter = -1;
    // An option that needs a value but comes last falls through to the error branch and exit
    // status 2.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        } else if (arg == "--out" && hasValue) {
            outPath = argv[++i];
        } else if (arg == "--log" && hasValue) {
            logPath = argv[++i];
        } else if (arg == "--name" && hasValue) {
            name = argv[++i];
        } else if (arg == "--destroy-after" && hasValue) {
            char* end = nullptr;
            destroyAfter = std::strtol(argv[++i], &end, 10);
            // A value with trailing characters, or a negative count, is refused.
            if (*end != '\0' || destroyAfter < 0) {
                std::cerr << "ravokit-virtual-badge: --destroy-after needs a count, not \"" << argv[i]
                          << "\"\n";
                return 2;
            }
        } else {
            std::cerr << "ravokit-virtual-badge: unknown or incomplete argument \"" << arg << "\"\n";
            usage(std::cerr);
            return 2;
        }
    }

    // fclose closes the log on every return path; the pointer stays null without --log.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(nullptr, std::fclose);
    if (!logPath.empty()) {
        log.reset(std::fopen(logPath.c_str(), "w"));
        if (!log) {
            std::cerr << "ravokit-virtual-badge: cannot write " << logPath << ": " << std::strerror(errno)
                      << "\n";
            return 1;
        }
    }

    // The stop signals are taken only inside ppoll, so none is lost between
    // checking the flag and waiting.
    sigset_t stopSignals, waitMask;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Both signals stay blocked outside ppoll, and waitMask becomes the previous mask without
    // them, which ppoll installs only while it waits. A signal sent during processing therefore
    // stays pending until the next ppoll, which then returns EINTR so the loop condition sees the
    // flag.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGTERM);
    struct sigaction action{};
    // No SA_RESTART or other flags are set; the handler only sets the flag.
    action.sa_handler = onStopSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    try {
        // The device's destructor removes the device and closes /dev/uhid on every way out of this
        // block.
        ravokit::UhidDevice device(name);
        ravokit::BadgeUpload upload;
        std::cout << "virtual badge \"" << name << "\" created; waiting for reports" << std::endl;
        long reports = 0;
        while (!stopRequested) {
            pollfd pfd{device.fd(), POLLIN, 0};
            // There is no timeout: the loop wakes only for a readable descriptor or a stop signal.
            const int ready = ppoll(&pfd, 1, nullptr, &waitMask);
            if (ready < 0) {
                if (errno == EINTR)
                    continue;
                throw std::runtime_error(std::string("cannot wait for /dev/uhid: ") + std::strerror(errno));
            }
            // readEvent answers get and set report requests itself; only output reports go
            // further.
            const ravokit::UhidDevice::Event event = device.readEvent();
            if (event.kind != ravokit::UhidDevice::Event::Kind::Output)
                continue;

            const double t = monotonicSeconds();
            if (log) {
                std::fprintf(log.get(), "%.6f report %ld size %zu type %u data ", t, reports,
                             event.data.size(), unsigned(event.reportType));
                for (std::uint8_t b : event.data)
                    std::fprintf(log.get(), "%02x", b);
                std::fputc('\n', log.get());
                std::fflush(log.get());
            }
            // Every output report is counted, malformed ones included, so the log index and the
            // warning numbers agree.
            ++reports;
            if (event.reportType != UHID_OUTPUT_REPORT)
                std::cerr << "warning: report " << reports - 1 << " is not an output report\n";
            // A rejected report only gets a warning, and the loop keeps going.
            if (auto error = upload.feed(event.data))
                std::cerr << "warning: report " << reports - 1 << ": " << *error << "\n";
            // Whenever the upload is complete after a report, the description is printed and the
            // --out file is rewritten from scratch.
            if (upload.complete()) {
                std::cout << upload.describe() << std::flush;
                if (!outPath.empty()) {
                    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
                    out.write(reinterpret_cast<const char*>(upload.image().data()),
                              std::streamsize(upload.image().size()));
                    if (!out)
                        std::cerr << "warning: cannot write " << outPath << "\n";
                }
            }
            // The check runs after the report is handled. With --destroy-after 3 the device goes
            // once the third output report is processed, and 0 acts like 1.
            if (destroyAfter >= 0 && reports >= destroyAfter) {
                device.destroy();
                if (log) {
                    std::fprintf(log.get(), "%.6f destroyed after %ld reports\n", monotonicSeconds(), reports);
                    std::fflush(log.get());
                }
                std::cout << "device removed after " << reports << " reports" << std::endl;
                return 0;
            }
        }
        // Reached only after a stop signal. A partial upload is reported as reports received out
        // of reports expected.
        if (upload.received() > 0 && !upload.complete())
            std::cout << "incomplete upload: " << upload.received() << " of " << upload.expected()
                      << " reports received" << std::endl;
        std::cout << "virtual badge removed" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "ravokit-virtual-badge: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
