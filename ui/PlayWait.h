#pragma once

#include <QEventLoop>
#include <QObject>

#include <cstdint>

namespace ravokit {

struct ProgramState;

/// The UI thread's wait for one preview run: an event loop, so that the
/// player's drawing steps and the overlay's click get through, which ends once
/// the run's player has begun and the run no longer plays. Nothing polls: the
/// loop is woken by the player's begun() and finished() signals and by wake().
class PlayWait : public QObject {
    Q_OBJECT
public:
    PlayWait(const ProgramState& state, std::uint32_t run);

    /// Waits; false when the application began to quit first.
    bool exec();

public slots:
    /// The player has begun.
    void begin();
    /// Something changed: look at the run again.
    void wake();

private:
    const ProgramState& state_;
    const std::uint32_t run_;
    QEventLoop loop_;
    bool begun_ = false;
    bool woken_ = false;
};

}  // namespace ravokit
