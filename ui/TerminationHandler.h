#pragma once

#include <QObject>

#include <array>

#include <signal.h>

class QSocketNotifier;

namespace ravokit {

/// Closes the program's windows, as the user would, when the process is asked
/// to end by SIGTERM (logout, shutdown, kill), SIGINT (Ctrl-C) or SIGHUP (its
/// terminal closed): the main window's close then saves the settings. The
/// signal only wakes the UI thread; the windows are closed there. One may
/// exist at a time; destroying it restores the previous handlers.
class TerminationHandler : public QObject {
    Q_OBJECT
public:
    explicit TerminationHandler(QObject* parent = nullptr);
    ~TerminationHandler() override;

signals:
    /// A termination signal arrived and every window was asked to close.
    void windowsClosed(int signal);

private:
    void readSignals();

    int fds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    std::array<struct sigaction, 3> previous_{};
};

}  // namespace ravokit
