#pragma once

#include "Dice.h"

#include "core/MessageImage.h"

#include <QString>
#include <QTimer>

namespace ravokit {
class TFMmain;
struct ProgramState;
}  // namespace ravokit

namespace ravokit::test {

/// The preview part of a random run: starts the preview of all rows with the
/// preview button and, at random, has a click stop it while it plays.
class RandomPreview {
public:
    RandomPreview(TFMmain& window, ProgramState& state, Dice& dice);

    /// One preview start, with or without a stop; returns what it did.
    QString step();

    /// What RowImage holds after a preview that left `current` as the current
    /// slot, given what it held before.
    MessageImage rowImageAfter(const MessageImage& before) const;

    /// The rules a finished preview leaves behind, or an empty text when
    /// they hold.
    QString check() const;

private:
    TFMmain& window_;
    ProgramState& state_;
    Dice& dice_;
    QTimer stopper_;
};

}  // namespace ravokit::test
