#pragma once

#include "Dice.h"
#include "RandomPreview.h"
#include "UiFixture.h"

#include "core/MessageImage.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace ravokit {
class MessageEdit;
}

namespace ravokit::test {

/// A rule of the main window found broken after a step.
class RuleBroken : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A long run of random user input on the main window: clicks anywhere, keys
/// and pastes into the focused field, palette icons and pages, rows, choices,
/// hovering, scrolling and previews, drawn from one seed. After every step it
/// checks what must always hold: one selected row once a row was selected,
/// the current slot within 0 to 2, the LED surface showing the core's
/// rendering of the current slot's text, the texts within the set and the
/// rendered length, and the choices as clicked.
class RandomInputRun : public QObject {
    Q_OBJECT
public:
    /// A fresh main window on its own folder; `osVersion` decides whether a
    /// row is selected at the first show ("6.1") or only at the first click.
    RandomInputRun(std::uint64_t seed, const std::string& osVersion);
    ~RandomInputRun() override;

    /// Runs `steps` steps, checking after each; throws RuleBroken at the
    /// first broken rule.
    void run(long steps);

    /// Prints every step as it is done.
    void setEcho(bool echo) { echo_ = echo; }
    /// Prints a line every `steps` steps; 0 prints none.
    void setProgressEvery(long steps) { progressEvery_ = steps; }

    long stepsDone() const { return step_; }
    /// The latest steps, oldest first.
    QStringList logTail(int n) const;
    /// Counts of the kinds of step and of notable events.
    const std::map<QString, long>& tally() const { return tally_; }
    int longestText() const { return longestText_; }
    /// Seconds spent per kind of step, and in the checks.
    std::map<QString, double> seconds() const;

    /// Takes the logo button's web address instead of a browser.
    Q_INVOKABLE void openUrl(const QUrl& url);

private:
    using Choices = std::array<std::array<std::int32_t, 3>, 3>;  // per slot: font, showmode, speed

    QString doStep(int kind);
    QString randomClick();
    QString typeCharacters();
    QString editingKey();
    QString paste();
    QString selectRow();
    QString choice();
    QString paletteIcon();
    QString iconBurst();
    QString pageArrow();
    QString hover();
    QString mouseSelection();
    QString scroll();
    QString preview();

    QString click(QPoint point);
    QString sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text, const QString& name);
    QWidget* keyTarget() const;
    QPoint windowPoint(const QWidget* widget, QPoint local) const;
    QPoint randomPointIn(const QWidget* widget);
    QString randomText(int length);
    QList<QWidget*> iconsInSight(int row) const;
    void settle();

    void check();
    void checkSelection();
    void checkSurface();
    void checkTexts();
    void checkChoices();
    void checkPalettes();
    [[noreturn]] void fail(const QString& what) const;

    MainWindowUnderTest ui_;
    TFMmain& window_;
    Dice dice_;
    RandomPreview preview_;
    long step_ = 0;
    bool echo_ = false;
    long progressEvery_ = 0;
    std::deque<QString> log_;
    std::map<QString, long> tally_;

    // What the steps so far lead to expect.
    bool selectedOnce_ = false;
    Choices choices_{};
    MessageImage rowImage_;
    std::optional<int> expectedSlot_;
    std::optional<std::pair<const MessageEdit*, int>> typedInto_;     // field and its length before
    std::optional<std::pair<const MessageEdit*, QString>> iconInto_;  // field and its text before
    int longestText_ = 0;
    std::map<int, double> seconds_;
    double checkSeconds_ = 0;
    QStringList warnings_;
};

}  // namespace ravokit::test
