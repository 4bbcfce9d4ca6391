/*
 * Turns SIGTERM, SIGINT and SIGHUP into work on the UI thread. The signal handler only writes the
 * signal number as one byte into one end of a socket pair. A QSocketNotifier on the other end
 * wakes the event loop, and readSignals drains the bytes, closes every window and emits the last
 * signal received. The global wakeFd links the handler to the current instance and also marks that
 * one exists.
 */
#include "ui/TerminationHandler.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <stdexcept>

#include <sys/socket.h>
#include <unistd.h>

namespace ravokit {

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

// The write end of the wake-up pipe; a signal handler can reach nothing else.
volatile sig_atomic_t wakeFd = -1;

void onSignal(int signal)
{
    // errno is restored because write may change it under the code the signal interrupted.
    const int savedErrno = errno;
    const char number = static_cast<char>(signal);
    // The socket is non-blocking, so a full buffer drops the byte instead of stalling the handler.
    [[maybe_unused]] const ssize_t n = ::write(wakeFd, &number, 1);
    errno = savedErrno;
}

}  // namespace

TerminationHandler::TerminationHandler(QObject* parent) : QObject(parent)
{
    if (wakeFd != -1)
        throw std::logic_error("only one TerminationHandler may exist");
    // Non-blocking also lets the read loop in readSignals stop once the socket is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0)
        throw std::runtime_error("Cannot create the termination signal pipe");
    wakeFd = fds_[1];
    notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationHandler::readSignals);

    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls that the signal interrupts are resumed rather than failing
    // with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &previous_[i]);
}

TerminationHandler::~TerminationHandler()
{
    // The old handlers are restored before wakeFd is cleared and the sockets closed, so no handler
    // writes to a closed descriptor.
    for (size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    wakeFd = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void TerminationHandler::readSignals()
{
    char numbers[16];
    ssize_t n = 0;
    int last = 0;
    while ((n = ::read(fds_[0], numbers, sizeof numbers)) > 0)
        last = numbers[n - 1];
    // last stays 0 when nothing was read, and then nothing is closed.
    if (last == 0)
        return;
    QApplication::closeAllWindows();
    emit windowsClosed(last);
}

}  // namespace ravokit
