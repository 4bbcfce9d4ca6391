/*
 * Drives the main window with a seeded stream of simulated user input and, after every step,
 * checks rules about the window and the program state, throwing RuleBroken on the first rule
 * broken. run draws a kind of step by weight, doStep dispatches to one step method, settle closes
 * popups and processes pending events, and check verifies the rules. Step methods leave
 * expectations in shared members (expectedSlot_, typedInto_, iconInto_, choices_, rowImage_),
 * which the checks compare against and, for the optional ones, reset. Qt warnings are routed into
 * warnings_ by a global message handler and count as failures. Every random choice comes from
 * dice_, so one seed gives one sequence of inputs.
 */
#include "RandomInputRun.h"

#include "core/FontFile.h"
#include "core/LedIcons.h"
#include "core/PreviewFrames.h"
#include "core/Rasteriser.h"
#include "ui/ClickArea.h"
#include "ui/FrameImage.h"
#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"
#include "ui/PictureBox.h"
#include "ui/ProgramState.h"
#include "ui/UiText.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ravokit::test {

namespace {

constexpr int kTypingLimit = MessageEdit::kTypingLimit;
// Cast once so comparisons with QString sizes stay in int.
constexpr int kRenderedLimit = static_cast<int>(kMaxRenderedTextLength);
// The pixel grab in checkSurface runs only on steps 25, 50, 75, …; the other surface rules run on
// every step.
constexpr int kSurfaceEvery = 25;  // steps between two looks at the LED pixels

const QColor kSelectedText(0xFF, 0x00, 0x00);
const QColor kOtherText(0xA6, 0xA6, 0xA6);
// Ink of a palette icon that is not highlighted; kRed is the ink of a highlighted one and of a lit
// LED centre.
const QRgb kDarkGrey = qRgb(0x3C, 0x3C, 0x3C);
const QRgb kRed = qRgb(0xFF, 0x00, 0x00);
// The LED at column c, row r is sampled at kFace + (10c + 5, 10r + 5), so LED 2,1 is read at pixel
// (49, 40).
const QPoint kFace(24, 25);  // the LED face's top-left corner in PLED

// The picture group of each choice column, as the image list orders them.
constexpr std::array<int, TFMmain::kChoiceColumns> kGroups = {0, 1, 2, 3, 4, 5, 8, 7, 6};

// Characters of Windows-1252 (with the caret and digits of icon codes often),
// and characters it lacks; the paste pool adds line breaks, a tab, a C1
// control and a character beyond the 16-bit plane.
const QString kInSet =
    QStringLiteral("abcdefghXYZ 0123456789^^^^!?.,-#~\\éüßñÄÖ€™œŸ…–—‘’“”•¡¿°±µÿ") + QChar(0xA0) + QChar(0xAD);
const QString kOutside = QStringLiteral("中ĀłΩ☺∑ЖŐ");
const QStringList kPasteOnly = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\t"),
                                QString(QChar(0x81)), QStringLiteral("😀")};

// One keystroke for editingKey, with the name that goes into the log.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};
// Drawn uniformly. It includes focus moves (Tab, Shift+Tab) and keys such as F4 and Alt+Down that
// can open a combo box list, which settle closes again.
const Stroke kStrokes[] = {
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
    {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
    {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
    {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
    {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Left"},
    {Qt::Key_Right, Qt::ControlModifier, "Ctrl+Right"},
    {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace"},
    {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+Delete"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
    {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
    {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
    {Qt::Key_Delete, Qt::ShiftModifier, "Shift+Delete"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
    {Qt::Key_F4, Qt::NoModifier, "F4"},
    {Qt::Key_Down, Qt::AltModifier, "Alt+Down"},
};

// The kinds of step, and how often each comes, relative to the others.
enum Kind { kClick, kType, kKey, kPaste, kSelect, kChoice, kIcon, kBurst, kPage, kHover, kDrag, kScroll, kPreview };
// The name is the key in tally_ and seconds(); the weight is relative to the others.
struct KindOfStep {
    const char* name;
    int weight;
};
// Entries must follow the Kind enum order, because a Kind value indexes this array. The weights
// sum to 100, so each is a percentage: clicks are 18 % of steps, icon bursts 1 %.
constexpr std::array<KindOfStep, 13> kKinds = {{{"click", 18},
                                                {"type", 14},
                                                {"key", 16},
                                                {"paste", 5},
                                                {"row", 8},
                                                {"choice", 10},
                                                {"icon", 8},
                                                {"icon burst", 1},
                                                {"page", 5},
                                                {"hover", 5},
                                                {"mouse selection", 4},
                                                {"scroll", 2},
                                                {"preview", 4}}};

// Built once on first use, because Dice::weighted takes a vector.
const std::vector<int>& kindWeights()
{
    static const std::vector<int> weights = [] {
        std::vector<int> w;
        for (const KindOfStep& k : kKinds)
            w.push_back(k.weight);
        return w;
    }();
    return weights;
}

// Qt's warnings during a step break a rule of their own; the test library's
// note that a click was not taken is how a click on a bare spot ends.
QStringList* warningSink = nullptr;
// Restored by the destructor; messages that are not warnings are forwarded to it.
QtMessageHandler previousHandler = nullptr;

// Warnings and criticals are collected and never forwarded. QTest's "not accepted by receiving
// widget" note, and any warning arriving while warningSink is null, are dropped. All other message
// types go to the previous handler.
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool warning = type == QtWarningMsg || type == QtCriticalMsg;
    if (warning && warningSink && !message.contains(QLatin1String("not accepted by receiving widget")))
        warningSink->append(message);
    else if (!warning && previousHandler)
        previousHandler(type, context, message);
}

// Widgets without an object name are logged by class name.
QString nameOf(const QObject* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// A text for the log: its length and its start, with line breaks visible.
QString shown(const QString& text)
{
    // Line breaks are escaped after the cut, so a start containing breaks can grow past 24
    // characters. A 30-character text "ab\ncd…" is shown as "ab\ncd…" (30).
    QString start = text.left(24);
    start.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return QStringLiteral("\"%1%2\" (%3)")
        .arg(start, text.size() > 24 ? QStringLiteral("…") : QString())
        .arg(text.size());
}

// Two digits, zero-padded: iconCode(7) is "^07".
QString iconCode(int n) { return QStringLiteral("^%1").arg(n, 2, 10, QLatin1Char('0')); }

// Whether `after` is `before` with `code` inserted at one place: at some s
// within both the common start and the common end of the two texts.
bool insertedOnce(const QString& before, const QString& after, const QString& code)
{
    // Any other length cannot be a single insertion of code.
    if (after.size() != before.size() + code.size())
        return false;
    // start is the length of the common prefix and end the length of the common suffix, both
    // bounded by before's length.
    qsizetype start = 0;
    while (start < before.size() && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < before.size() && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    // An insertion point s is possible where before[0, s) is a prefix and before[s, …) a suffix of
    // after. For example, "ab" to "a^07b" gives start 1 and end 1, so only s = 1 is tried, and
    // after.mid(1, 3) is "^07".
    for (qsizetype s = before.size() - end; s <= start; ++s) {
        if (after.mid(s, code.size()) == code)
            return true;
    }
    return false;
}

}  // namespace

// Members initialise in declaration order. window_ needs ui_, and preview_ takes window_,
// ui_.state and dice_, so those must be declared before it.
RandomInputRun::RandomInputRun(std::uint64_t seed, const std::string& osVersion)
    : ui_(osVersion), window_(*ui_.window), dice_(seed), preview_(window_, ui_.state, dice_)
{
    // The sink is a single global, so only one run may exist at a time.
    warningSink = &warnings_;
    previousHandler = qInstallMessageHandler(collectWarnings);
    // Links opened through QDesktopServices with an https scheme call openUrl on this object
    // instead of opening a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    // Ensures a paste before any copy finds no text from an earlier run.
    QGuiApplication::clipboard()->clear();
    // choices_ starts from the stored slots so checkChoices agrees before any click.
    for (int s = 0; s < kSlotCount; ++s) {
        const MessageSlot& slot = ui_.state.messages[size_t(s)];
        choices_[size_t(s)] = {slot.font, slot.showmode, slot.speed};
    }
    rowImage_ = ui_.state.RowImage;
    // A window that breaks a rule before any input fails here, before step 1.
    settle();
    check();
}

RandomInputRun::~RandomInputRun()
{
    // Undoes the constructor's global changes in reverse order.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    qInstallMessageHandler(previousHandler);
    warningSink = nullptr;
}

void RandomInputRun::openUrl(const QUrl&) { ++tally_[QStringLiteral("logo opened the web site")]; }

void RandomInputRun::run(long steps)
{
    // step_ carries over between calls, so run(100) followed by run(200) performs 100 more steps.
    while (step_ < steps) {
        ++step_;
        const int kind = dice_.weighted(kindWeights());
        const auto start = std::chrono::steady_clock::now();
        const QString what = doStep(kind);
        log_.push_back(QStringLiteral("step %1: %2").arg(step_).arg(what));
        if (echo_)
            std::printf("%s (%.0f ms)\n", qPrintable(log_.back()),
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Keeps the last 200 entries, which is all that logTail can return.
        if (log_.size() > 200)
            log_.pop_front();
        settle();
        const auto checking = std::chrono::steady_clock::now();
        check();
        const auto end = std::chrono::steady_clock::now();
        // A kind's time covers the step and settle; the checks are timed separately.
        seconds_[kind] += std::chrono::duration<double>(checking - start).count();
        checkSeconds_ += std::chrono::duration<double>(end - checking).count();
        // A progressEvery_ of 0 turns progress lines off.
        if (progressEvery_ > 0 && step_ % progressEvery_ == 0) {
            std::printf("step %ld passed\n", step_);
            std::fflush(stdout);
        }
    }
}

QStringList RandomInputRun::logTail(int n) const
{
    QStringList tail;
    // With 200 entries and n = 10, the last 10 are returned; if n exceeds the log size, the whole
    // log is returned.
    for (auto it = log_.size() > size_t(n) ? log_.end() - n : log_.begin(); it != log_.end(); ++it)
        tail << *it;
    return tail;
}

std::map<QString, double> RandomInputRun::seconds() const
{
    std::map<QString, double> seconds;
    // seconds_ is keyed by Kind index; it is renamed here and "checks" is added.
    for (const auto& [kind, s] : seconds_)
        seconds[QString::fromLatin1(kKinds[size_t(kind)].name)] = s;
    seconds[QStringLiteral("checks")] = checkSeconds_;
    return seconds;
}

QString RandomInputRun::doStep(int kind)
{
    // Counted before the step runs, so a step that throws is still counted.
    ++tally_[QString::fromLatin1(kKinds[size_t(kind)].name)];
    switch (kind) {
    case kClick:
        return randomClick();
    case kType:
        return typeCharacters();
    case kKey:
        return editingKey();
    case kPaste:
        return paste();
    case kSelect:
        return selectRow();
    case kChoice:
        return choice();
    case kIcon:
        return paletteIcon();
    case kBurst:
        return iconBurst();
    case kPage:
        return pageArrow();
    case kHover:
        return hover();
    case kDrag:
        return mouseSelection();
    case kScroll:
        return scroll();
    // kPreview and any other value end here.
    default:
        return preview();
    }
}

// ---- Steps ----

QString RandomInputRun::randomClick()
{
    // Any point in the window, so bare spots and disabled widgets are hit too.
    return click(QPoint(dice_.below(window_.width()), dice_.below(window_.height())));
}

QString RandomInputRun::typeCharacters()
{
    QWidget* target = keyTarget();
    QString typed;
    const int count = dice_.between(1, 12);
    for (int i = 0; i < count; ++i) {
        // 85 % of characters come from Windows-1252, the rest from outside it.
        const QString& pool = dice_.chance(0.85) ? kInSet : kOutside;
        const QChar c = pool[dice_.below(static_cast<int>(pool.size()))];
        typed += c;
        // For ASCII letters and digits the Qt key code equals the upper-case code point; anything
        // else, such as é or €, is sent as Key_unknown carrying its text.
        const Qt::Key key =
            c.unicode() < 0x80 && c.isLetterOrNumber() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        // Only the first character of a step sets the baseline length, so the whole burst is
        // measured against the text before it.
        if (auto* edit = qobject_cast<MessageEdit*>(target); edit && !typedInto_)
            typedInto_ = {{edit, static_cast<int>(edit->text().size())}};
        QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
    }
    return QStringLiteral("type %1 into %2").arg(shown(typed), nameOf(target));
}

QString RandomInputRun::editingKey()
{
    const Stroke& stroke = dice_.pick(kStrokes);
    return sendKey(stroke.key, stroke.modifiers, QString(), QString::fromLatin1(stroke.name));
}

QString RandomInputRun::paste()
{
    // Lengths are 0–12 by default, 100–400 in 20 % of pastes, and 4000–6000 in 3 %, which
    // overrides either.
    int length = dice_.between(0, 12);
    if (dice_.chance(0.2))
        length = dice_.between(100, 400);
    if (dice_.chance(0.03))
        length = dice_.between(4000, 6000);
    const QString text = randomText(length);
    QGuiApplication::clipboard()->setText(text);
    // 30 % of pastes use Shift+Insert instead of Ctrl+V.
    const bool byShiftInsert = dice_.chance(0.3);
    return QStringLiteral("clipboard %1, ").arg(shown(text)) +
           sendKey(byShiftInsert ? Qt::Key_Insert : Qt::Key_V, byShiftInsert ? Qt::ShiftModifier : Qt::ControlModifier,
                   QString(), QLatin1String(byShiftInsert ? "Shift+Insert" : "Ctrl+V"));
}

QString RandomInputRun::selectRow()
{
    const int row = dice_.below(TFMmain::kRows);
    // A click on a row's edit and a click on its overlay should both make that row current.
    QWidget* on = dice_.chance(0.5) ? static_cast<QWidget*>(window_.edit(row)) : window_.rowOverlay(row);
    return click(windowPoint(on, randomPointIn(on)));
}

QString RandomInputRun::choice()
{
    // 70 % of choices target the current row; the rest test that other rows' buttons are covered.
    const int row = dice_.chance(0.7) ? window_.CurrentSlot : dice_.below(TFMmain::kRows);
    const ImageButton* button = window_.choiceButton(row, dice_.below(TFMmain::kChoiceColumns));
    return click(windowPoint(button, button->rect().center()));
}

QString RandomInputRun::paletteIcon()
{
    const int row = dice_.chance(0.8) ? window_.CurrentSlot : dice_.below(TFMmain::kRows);
    const QList<QWidget*> icons = iconsInSight(row);
    const QWidget* icon = icons[dice_.below(static_cast<int>(icons.size()))];
    return click(windowPoint(icon, icon->rect().center()));
}

QString RandomInputRun::iconBurst()
{
    // Enough clicks, now and then, to run into the longest rendered text.
    const int slot = window_.CurrentSlot;
    const QList<QWidget*> icons = iconsInSight(slot);
    QWidget* icon = icons[dice_.below(static_cast<int>(icons.size()))];
    // Icon clicks here bypass click(), so iconInto_ stays empty and the result is checked below.
    const int clicks = dice_.chance(0.1) ? kRenderedLimit / 3 + 1 : dice_.between(10, 150);
    MessageEdit* edit = window_.edit(slot);
    const auto before = static_cast<int>(edit->text().size());
    for (int i = 0; i < clicks; ++i) {
        const qsizetype length = edit->text().size();
        QTest::mouseClick(icon, Qt::LeftButton);
        // A click that adds nothing ends the burst.
        if (edit->text().size() == length)
            break;  // full
    }
    const auto after = static_cast<int>(edit->text().size());
    // room counts whole codes that still fit, clamped at zero. With 30 characters left, 10 codes
    // fit, so 12 clicks must add exactly 30 characters.
    const int room = (kRenderedLimit - before) / 3;
    if (after != before + 3 * std::min(clicks, std::max(room, 0)))
        fail(QStringLiteral("%1 clicks on %2 made %3 of %4 characters")
                 .arg(clicks)
                 .arg(nameOf(icon))
                 .arg(after)
                 .arg(before));
    // Counted only when nothing at all was inserted.
    if (after == before && clicks > 0)
        ++tally_[QStringLiteral("icon refused at the rendered length")];
    return QStringLiteral("%1 clicks on %2: %3 to %4 characters").arg(clicks).arg(nameOf(icon)).arg(before).arg(after);
}

QString RandomInputRun::pageArrow()
{
    const int row = dice_.chance(0.8) ? window_.CurrentSlot : dice_.below(TFMmain::kRows);
    const ImageButton* arrow = window_.pageArrow(row, dice_.chance(0.5));
    return click(windowPoint(arrow, arrow->rect().center()));
}

QString RandomInputRun::hover()
{
    // A point inside a random row's palette; childAt returns the deepest widget under it.
    const QWidget* panel = window_.palettePanel(dice_.below(TFMmain::kRows));
    const QPoint point = windowPoint(panel, randomPointIn(panel));
    QWidget* target = window_.childAt(point);
    if (!target)
        target = &window_;
    const QPoint local = target->mapFrom(&window_, point);
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Marked spontaneous so the move is treated like one from the window system.
    QSpontaneKeyEvent::setSpontaneous(&move);
    QApplication::sendEvent(target, &move);
    return QStringLiteral("hover %1,%2 over %3").arg(point.x()).arg(point.y()).arg(nameOf(target));
}

QString RandomInputRun::mouseSelection()
{
    const int row = dice_.below(TFMmain::kRows);
    MessageEdit* edit = window_.edit(row);
    const QPoint from = randomPointIn(edit);
    const QPoint to = randomPointIn(edit);
    // Selecting in an edit should make its row current and must not lengthen its text.
    expectedSlot_ = row;
    typedInto_ = {{edit, static_cast<int>(edit->text().size())}};
    switch (dice_.below(3)) {
    case 0: {
        QTest::mousePress(edit, Qt::LeftButton, {}, from);
        // The left button stays held during the move, making it a drag.
        QMouseEvent drag(QEvent::MouseMove, to, edit->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&drag);
        QApplication::sendEvent(edit, &drag);
        QTest::mouseRelease(edit, Qt::LeftButton, {}, to);
        return QStringLiteral("drag in %1 from %2 to %3").arg(nameOf(edit)).arg(from.x()).arg(to.x());
    }
    case 1:
        // As the mouse gives it: press, release, double click, release.
        QTest::mouseClick(edit, Qt::LeftButton, {}, from);
        QTest::mouseDClick(edit, Qt::LeftButton, {}, from);
        QTest::mouseRelease(edit, Qt::LeftButton, {}, from);
        return QStringLiteral("double click in %1 at %2").arg(nameOf(edit)).arg(from.x());
    default:
        // Shift extends the existing selection to the clicked point.
        QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, from);
        return QStringLiteral("shift click in %1 at %2").arg(nameOf(edit)).arg(from.x());
    }
}

QString RandomInputRun::scroll()
{
    const QPoint point(dice_.below(window_.width()), dice_.below(window_.height()));
    QWidget* target = window_.childAt(point);
    if (!target)
        target = &window_;
    const QPoint local = target->mapFrom(&window_, point);
    // 120 is one wheel notch in Qt's eighth-of-a-degree units.
    const int notches = dice_.chance(0.5) ? 1 : -1;
    const bool sideways = dice_.chance(0.3);
    const QPoint angle = sideways ? QPoint(120 * notches, 0) : QPoint(0, 120 * notches);
    // No pixel delta, no scroll phase and no inverted direction: a plain mouse wheel.
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(target, &wheel);
    return QStringLiteral("wheel %1 %2 at %3,%4 over %5")
        .arg(sideways ? QStringLiteral("sideways") : QStringLiteral("up/down"))
        .arg(notches)
        .arg(point.x())
        .arg(point.y())
        .arg(nameOf(target));
}

QString RandomInputRun::preview()
{
    const QString what = preview_.step();
    // preview_ decides what row image the program should hold after its step.
    rowImage_ = preview_.rowImageAfter(rowImage_);
    return what;
}

// ---- Helpers ----

QString RandomInputRun::click(QPoint point)
{
    // Expectations are derived from the target before the click is sent.
    QWidget* target = window_.childAt(point);
    if (!target)
        target = &window_;
    const int slot = window_.CurrentSlot;
    for (int r = 0; r < TFMmain::kRows; ++r) {
        // Clicking a row's edit or overlay must make that row current.
        if (target == window_.edit(r) || target == window_.rowOverlay(r))
            expectedSlot_ = r;
        for (int c = 0; c < TFMmain::kChoiceColumns; ++c) {
            if (target != window_.choiceButton(r, c))
                continue;
            // The overlays cover the choice buttons of the rows not selected.
            if (!(selectedOnce_ && r == slot))
                fail(QStringLiteral("a click reached %1 while row %2 is current").arg(nameOf(target)).arg(slot));
            // Columns come in threes: c / 3 selects font, showmode or speed, and c % 3 the value.
            // Column 5 sets showmode to 2.
            choices_[size_t(slot)][size_t(c / 3)] = c % 3;
        }
        for (bool right : {false, true}) {
            if (target == window_.pageArrow(r, right) && !(selectedOnce_ && r == slot))
                fail(QStringLiteral("a click reached %1 while row %2 is current").arg(nameOf(target)).arg(slot));
        }
        for (int n = 0; n < kIconCount; ++n) {
            // Only enabled icons count. The code is expected in the current row's edit, whichever
            // row's palette was hit.
            if (target == window_.paletteIcon(r, n) && target->isEnabled())
                iconInto_ = {{window_.edit(slot), window_.edit(slot)->text()}};
        }
    }
    QString what = QStringLiteral("click %1,%2 on %3").arg(point.x()).arg(point.y()).arg(nameOf(target));
    // preview_ is armed before a click on sePngXButton36 and finished after it, and the row image
    // then follows preview_.
    if (target == window_.sePngXButton36)
        what += QStringLiteral(", ") + preview_.arm();
    // Converts the window point to coordinates local to the target.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window_, point));
    if (target == window_.sePngXButton36) {
        what += QStringLiteral(": ") + preview_.finish();
        rowImage_ = preview_.rowImageAfter(rowImage_);
    }
    if (iconInto_) {
        // The two characters after the first five of the icon's object name are read as its
        // number; an unreadable pair gives 0.
        const QString code = iconCode(nameOf(target).mid(5, 2).toInt());
        const QString& before = iconInto_->second;
        const QString after = iconInto_->first->text();
        // From two characters short of the limit upward, a three-character code must be refused
        // and the text left unchanged.
        if (before.size() + code.size() > kRenderedLimit) {
            if (after != before)
                fail(QStringLiteral("an icon code made the text %1 characters long").arg(after.size()));
            ++tally_[QStringLiteral("icon refused at the rendered length")];
        } else {
            if (!insertedOnce(before, after, code))
                fail(QStringLiteral("%1 made %2 of %3").arg(nameOf(target), shown(after), shown(before)));
        }
        iconInto_.reset();
    }
    return what;
}

QString RandomInputRun::sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text, const QString& name)
{
    QWidget* target = keyTarget();
    // Each key resets the baseline length for the growth rule in check.
    if (auto* edit = qobject_cast<MessageEdit*>(target))
        typedInto_ = {{edit, static_cast<int>(edit->text().size())}};
    // With no text given, QTest derives the text from the key.
    if (text.isEmpty())
        QTest::keyClick(target, key, modifiers);
    else
        QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
    return QStringLiteral("%1 into %2").arg(name, nameOf(target));
}

QWidget* RandomInputRun::keyTarget() const
{
    QWidget* focus = window_.focusWidget();
    // The window takes the key when nothing has focus.
    return focus ? focus : &window_;
}

QPoint RandomInputRun::windowPoint(const QWidget* widget, QPoint local) const { return widget->mapTo(&window_, local); }

QPoint RandomInputRun::randomPointIn(const QWidget* widget)
{
    // Uniform over the widget's own rect, in its local coordinates.
    return QPoint(dice_.below(widget->width()), dice_.below(widget->height()));
}

QString RandomInputRun::randomText(int length)
{
    QString text;
    while (text.size() < length) {
        // Weights 80:12:3 draw about 84 % of characters from kInSet and about 13 % from kOutside.
        const int pool = dice_.weighted({80, 12, 3});
        if (pool == 0)
            text += kInSet[dice_.below(static_cast<int>(kInSet.size()))];
        else if (pool == 1)
            text += kOutside[dice_.below(static_cast<int>(kOutside.size()))];
        else
            text += kPasteOnly[dice_.below(static_cast<int>(kPasteOnly.size()))];
    }
    return text;
}

QList<QWidget*> RandomInputRun::iconsInSight(int row) const
{
    QList<QWidget*> icons;
    // Icons are tested against the panel's own rect, which is in the same coordinates as a child's
    // geometry.
    const QRect panel = window_.palettePanel(row)->rect();
    for (int n = 0; n < kIconCount; ++n) {
        if (panel.intersects(window_.paletteIcon(row, n)->geometry()))
            icons << window_.paletteIcon(row, n);
    }
    return icons;
}

void RandomInputRun::settle()
{
    // A combo box list opened by a click or a key is closed again.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // Lets queued updates land before the rules are checked.
    QCoreApplication::processEvents();
}

// ---- Rules ----

void RandomInputRun::fail(const QString& what) const { throw RuleBroken(what.toStdString()); }

void RandomInputRun::check()
{
    // Any collected warning fails the run, so warnings_ never needs clearing.
    if (!warnings_.isEmpty())
        fail(QStringLiteral("Qt warned: ") + warnings_.join(QStringLiteral(" | ")));
    const int slot = window_.CurrentSlot;
    // Validated first, because the later checks index rows by CurrentSlot.
    if (slot < 0 || slot >= TFMmain::kRows)
        fail(QStringLiteral("CurrentSlot is %1").arg(slot));
    // Set only by click and mouseSelection for the step just taken.
    if (expectedSlot_)
        if (slot != *expectedSlot_)
            fail(QStringLiteral("CurrentSlot is %1 after a click on row %2").arg(slot).arg(*expectedSlot_));
    if (typedInto_) {
        // Typing and pasting stop at the typing limit; a longer text set by
        // the program does not grow by them.
        const auto [edit, before] = *typedInto_;
        const qsizetype after = edit->text().size();
        // Text may reach the typing limit, or stay at a longer length the program set. A
        // 300-character text must stay at 300; a 10-character text may grow to the limit.
        if (after > std::max(before, kTypingLimit))
            fail(QStringLiteral("%1 grew from %2 to %3 characters by the keyboard")
                     .arg(nameOf(edit))
                     .arg(before)
                     .arg(after));
    }
    // Cleared so the next step starts with no expectation.
    expectedSlot_.reset();
    typedInto_.reset();
    const QString preview = preview_.check();
    if (!preview.isEmpty())
        fail(preview);
    checkSelection();
    checkTexts();
    checkSurface();
    checkChoices();
    checkPalettes();
}

void RandomInputRun::checkSelection()
{
    // A row counts as selected while its overlay is hidden.
    std::vector<int> selected;
    for (int r = 0; r < TFMmain::kRows; ++r) {
        if (window_.rowOverlay(r)->isHidden())
            selected.push_back(r);
    }
    // Until the first selection no overlay is hidden; CurrentSlot must be 0, every text grey and
    // every palette enabled.
    if (!selectedOnce_ && selected.empty()) {
        // The form's look until the first selection.
        if (window_.CurrentSlot != 0)
            fail(QStringLiteral("CurrentSlot is %1 before any selection").arg(window_.CurrentSlot));
        for (int r = 0; r < TFMmain::kRows; ++r) {
            if (!(window_.edit(r)->textColor() == kOtherText && window_.palettePanel(r)->isEnabled()))
                fail(QStringLiteral("row %1 looks selected before any selection").arg(r));
        }
        return;
    }
    // Once set, exactly one row must be selected from then on.
    selectedOnce_ = true;
    if (selected.size() != 1)
        fail(QStringLiteral("%1 rows are selected").arg(selected.size()));
    const int row = selected.front();
    if (row != window_.CurrentSlot)
        fail(QStringLiteral("row %1 is selected, CurrentSlot is %2").arg(row).arg(window_.CurrentSlot));
    for (int r = 0; r < TFMmain::kRows; ++r) {
        if (window_.edit(r)->textColor() != (r == row ? kSelectedText : kOtherText))
            fail(QStringLiteral("Edit%1 has the text colour %2 while row %3 is selected")
                     .arg(r)
                     .arg(window_.edit(r)->textColor().name())
                     .arg(row));
        if (window_.palettePanel(r)->isEnabled() != (r == row))
            fail(QStringLiteral("palette %1 is %2 while row %3 is selected")
                     .arg(r)
                     .arg(window_.palettePanel(r)->isEnabled() ? "enabled" : "disabled")
                     .arg(row));
    }
}

void RandomInputRun::checkTexts()
{
    for (int r = 0; r < TFMmain::kRows; ++r) {
        const QString text = window_.edit(r)->text();
        if (text.size() > kRenderedLimit)
            fail(QStringLiteral("Edit%1 holds %2 characters").arg(r).arg(text.size()));
        if (!fitsCp1252(text))
            fail(QStringLiteral("Edit%1 holds a character outside Windows-1252: %2").arg(r).arg(shown(text)));
        if (ui_.state.messages[size_t(r)].text.size() > kMaxRenderedTextLength)
            fail(QStringLiteral("slot %1 holds %2 characters").arg(r).arg(ui_.state.messages[size_t(r)].text.size()));
        longestText_ = std::max(longestText_, static_cast<int>(text.size()));
    }
}

void RandomInputRun::checkSurface()
{
    const int n = window_.CurrentSlot;
    const QString text = window_.edit(n)->text();
    const PictureBox* lit = window_.ImageDiaplay;
    Frame frame{};
    if (text.isEmpty()) {
        if (!lit->isHidden())
            fail(QStringLiteral("the lit layer shows while Edit%1 is empty").arg(n));
    } else {
        // The expected image is rendered here from the slot's font and text, independently of the
        // window.
        const FontData font = loadFontData(ui_.state.AppDir + "Fonts/", ui_.state.messages[size_t(n)].font);
        rowImage_ = renderMessage(font, toCp1252(text));
        frame = idleFrame(rowImage_);
        if (lit->isHidden())
            fail(QStringLiteral("the lit layer is hidden while Edit%1 holds %2").arg(n).arg(shown(text)));
        // The lit layer spans the whole display at DotSize pixels per dot.
        if (lit->size() != QSize(kDisplayColumns * window_.DotSize, kDisplayRows * window_.DotSize))
            fail(QStringLiteral("the lit layer is %1 x %2").arg(lit->width()).arg(lit->height()));
        if (lit->picture() != frameImage(frame))
            fail(QStringLiteral("the idle frame is not the rendering of Edit%1's %2").arg(n).arg(shown(text)));
    }
    // RowImage must equal the last rendering, whether from this check or from preview_.
    if (ui_.state.RowImage != rowImage_)
        fail(QStringLiteral("RowImage is %1 columns wide, not the last rendering's %2")
                 .arg(ui_.state.RowImage.width())
                 .arg(rowImage_.width()));
    if (step_ % kSurfaceEvery != 0)
        return;
    // What the screen shows: each LED's centre red exactly when lit.
    const QImage surface = window_.PLED->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int c = 0; c < kDisplayColumns; ++c) {
        for (int r = 0; r < kDisplayRows; ++r) {
            // OR-ing in the alpha byte makes the comparison ignore alpha.
            const bool red = (surface.pixel(kFace + QPoint(10 * c + 5, 10 * r + 5)) | 0xFF000000u) == kRed;
            if (red != frame.lit(c, r))
                fail(QStringLiteral("LED %1,%2 shows %3").arg(c).arg(r).arg(red ? "lit" : "unlit"));
        }
    }
}

void RandomInputRun::checkChoices()
{
    for (int s = 0; s < kSlotCount; ++s) {
        const MessageSlot& slot = ui_.state.messages[size_t(s)];
        const std::array<std::int32_t, 3> values = {slot.font, slot.showmode, slot.speed};
        // The stored font, showmode and speed must match what the clicks set.
        if (values != choices_[size_t(s)])
            fail(QStringLiteral("slot %1 has font %2, showmode %3, speed %4; clicked were %5, %6, %7")
                     .arg(s)
                     .arg(values[0])
                     .arg(values[1])
                     .arg(values[2])
                     .arg(choices_[size_t(s)][0])
                     .arg(choices_[size_t(s)][1])
                     .arg(choices_[size_t(s)][2]));
        for (int c = 0; c < TFMmain::kChoiceColumns; ++c) {
            // Each column shows image 4 × group, plus 1 when its value is chosen. Column 7, with
            // group 7, must show 29 when speed is 1 and 28 otherwise.
            const int expected = 4 * kGroups[size_t(c)] + (values[size_t(c / 3)] == c % 3 ? 1 : 0);
            if (window_.choiceButton(s, c)->normalImage() != expected)
                fail(QStringLiteral("%1 shows image %2, not %3")
                         .arg(nameOf(window_.choiceButton(s, c)))
                         .arg(window_.choiceButton(s, c)->normalImage())
                         .arg(expected));
        }
    }
}

void RandomInputRun::checkPalettes()
{
    int highlighted = 0;
    for (int r = 0; r < TFMmain::kRows; ++r) {
        // Pages are numbered from 1.
        const int page = window_.IconPage[size_t(r)];
        if (page < 1 || page > TFMmain::kIconPages)
            fail(QStringLiteral("palette %1 is on page %2").arg(r).arg(page));
        const int first = (page - 1) * TFMmain::kIconsPerPage;
        // The last page can be short, so last is clamped to the final icon.
        const int last = std::min(first + TFMmain::kIconsPerPage - 1, kIconCount - 1);
        const QRect panel = window_.palettePanel(r)->rect();
        for (int n = 0; n < kIconCount; ++n) {
            const PictureBox* icon = window_.paletteIcon(r, n);
            const bool onPage = n >= first && n <= last;
            if (panel.intersects(icon->geometry()) != onPage)
                fail(QStringLiteral("%1 is %2 on page %3")
                         .arg(nameOf(icon), onPage ? "out of sight" : "in sight")
                         .arg(page));
            if (onPage) {
                // Visible icons stand 32 pixels apart from x = 8 at y = 4, so the third icon on a
                // page is at (72, 4).
                if (icon->pos() != QPoint(8 + 32 * (n - first), 4))
                    fail(QStringLiteral("%1 stands at %2,%3").arg(nameOf(icon)).arg(icon->x()).arg(icon->y()));
            }
            // Drawn red exactly while highlighted, dark grey otherwise.
            const QRgb ink = icon->tag() == 1 ? kRed : kDarkGrey;
            const QImage& picture = icon->picture();
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    // Every pixel must be black or the expected ink.
                    const QRgb p = picture.pixel(x, y) | 0xFF000000u;
                    if (p != 0xFF000000u && p != ink)
                        fail(QStringLiteral("%1 has ink %2 with its mark %3")
                                 .arg(nameOf(icon))
                                 .arg(p, 0, 16)
                                 .arg(icon->tag()));
                }
            }
            if (icon->tag() == 1) {
                ++highlighted;
                // Only LastIcon may be highlighted, and at most one icon across all rows.
                if (icon != window_.LastIcon)
                    fail(QStringLiteral("%1 is highlighted but not LastIcon").arg(nameOf(icon)));
            }
        }
    }
    if (highlighted > 1)
        fail(QStringLiteral("%1 icons are highlighted").arg(highlighted));
}

}  // namespace ravokit::test
