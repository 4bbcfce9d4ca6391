// The preview player: the frames shown, the sequence over the rows, the stops
// and the players' lifetimes. Every wait of the player is scaled to nothing
// or nearly nothing: nothing here measures time.
#include "UiFixture.h"

#include "core/PreviewFrames.h"
#include "ui/FrameImage.h"
#include "ui/MessageEdit.h"
#include "ui/PictureBox.h"
#include "ui/TForm1.h"
#include "ui/thread_play_mov.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <semaphore>

using namespace ravokit;
using namespace ravokit::test;

namespace {

// A frame as the player showed it, and what surrounded it.
struct Shown {
    std::uint32_t run;
    int slot;
    QImage frame;
    bool overlayVisible;
};

// Records Show and Hide of the watched widgets, in order, with other marks.
class EventLog : public QObject {
public:
    QStringList entries;

    void watch(QWidget* widget) { widget->installEventFilter(this); }
    void mark(const QString& entry) { entries << entry; }
    qsizetype indexOf(const QString& entry, qsizetype from = 0) const { return entries.indexOf(entry, from); }
    qsizetype lastIndexOf(const QString& entry) const { return entries.lastIndexOf(entry); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            entries << watched->objectName() + QStringLiteral(" shown");
        else if (event->type() == QEvent::Hide)
            entries << watched->objectName() + QStringLiteral(" hidden");
        return false;
    }
};

// A main window with its overlay and a player that does not wait; every frame
// shown is recorded, and `onFrame` is called after each.
struct PreviewUnderTest {
    PreviewUnderTest()
    {
        overlay = new TForm1(&w, ui.state);
        w.setOverlay(overlay);
        w.previewHooks.timeScale = 0;
        w.previewHooks.frameShown = [this](std::uint32_t run, const QImage& frame) {
            shown.append({run, w.CurrentSlot, frame, overlay->isVisible()});
            log.mark(QStringLiteral("frame"));
            if (onFrame)
                onFrame(int(shown.size()) - 1);
        };
        log.watch(w.ImageDiaplay);
        log.watch(overlay);
        QObject::connect(overlay, &TForm1::stopped, [this] { log.mark(QStringLiteral("stopped")); });
    }

    void setRow(int row, const QString& text, std::int32_t showmode, std::int32_t speed = kFast)
    {
        w.edit(row)->setText(text);
        ui.state.messages[size_t(row)].showmode = showmode;
        ui.state.messages[size_t(row)].speed = speed;
    }

    // The frames a run showed.
    QList<QImage> framesOf(std::uint32_t run) const
    {
        QList<QImage> frames;
        for (const Shown& s : shown) {
            if (s.run == run)
                frames << s.frame;
        }
        return frames;
    }

    QList<QImage> allFrames() const
    {
        QList<QImage> frames;
        for (const Shown& s : shown)
            frames << s.frame;
        return frames;
    }

    QList<int> slotsPlayed() const
    {
        QList<int> rows;
        for (const Shown& s : shown) {
            if (!rows.contains(s.slot))
                rows << s.slot;
        }
        return rows;
    }

    // The surface shows the current slot's first 44 columns again.
    bool idleViewBack() const
    {
        return w.ImageDiaplay->isVisible() && w.ImageDiaplay->picture() == frameImage(idleFrame(ui.state.RowImage));
    }

    void clickOverlay() const { QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(450, 300)); }

    QList<thread_play_mov*> players() const { return w.findChildren<thread_play_mov*>(); }

    MainWindowUnderTest ui;
    TFMmain& w = *ui.window;
    TForm1* overlay;
    QList<Shown> shown;
    EventLog log;
    std::function<void(int index)> onFrame;
};

// A message image whose columns all differ, so every frame tells its position.
MessageImage patterned(int width)
{
    MessageImage image(width);
    for (int m = 0; m < width; ++m)
        image.lightRows(m, static_cast<MessageImage::Column>((m * 37 + 5) % MessageImage::kAllRows + 1));
    return image;
}

QList<QImage> expectedFrames(std::int32_t showmode, const MessageImage& image)
{
    QList<QImage> frames;
    for (int pos : framePositions(showmode, image.width()))
        frames << frameImage(frameAt(showmode, image, pos));
    return frames;
}

// Posts a call to run once the current event has been handled, as a click
// that arrives during playback is.
void later(std::function<void()> call) { QTimer::singleShot(0, std::move(call)); }

}  // namespace

class tst_FMmainPreview : public QObject {
    Q_OBJECT
private slots:
    void framesOfAShowMode_data();
    void framesOfAShowMode();
    void sequencePlaysTheNonEmptyRows();
    void allRowsEmptyPlaysNothing();
    void overlayClickStopsTheSequence();
    void overlayClickDuringAFlashBlink();
    void ledClickStopsOnlyTheCurrentRow();
    void stoppedPlayerDoesNotDisturbANewOne();
    void windowDestroyedWhileAPlayerWaitsForADrawingStep();
};

void tst_FMmainPreview::framesOfAShowMode_data()
{
    QTest::addColumn<int>("showmode");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("frames");
    QTest::newRow("roll left, W 10") << int(kRollLeft) << 10 << 54;
    QTest::newRow("static, W 100") << int(kStatic) << 100 << 4;
    QTest::newRow("flash, W 30") << int(kFlash) << 30 << 2;
    QTest::newRow("static, W 0: one empty page") << int(kStatic) << 0 << 1;
    QTest::newRow("show mode 3 plays nothing") << 3 << 10 << 0;
}

void tst_FMmainPreview::framesOfAShowMode()
{
    QFETCH(int, showmode);
    QFETCH(int, width);
    QFETCH(int, frames);
    PreviewUnderTest p;
    p.setRow(0, QStringLiteral("abc"), showmode);
    p.w.Edit0Click();
    // The row as the live rendering would leave it, at a width no font gives.
    const MessageImage image = patterned(width);
    p.ui.state.RowImage = image;
    p.log.entries.clear();

    p.w.PreviewCurrentRow();

    const QList<QImage> expected = expectedFrames(showmode, image);
    QCOMPARE(expected.size(), frames);
    QCOMPARE(p.allFrames(), expected);
    for (const Shown& s : p.shown)
        QVERIFY(s.overlayVisible);
    // Every flash page blinks hidden, shown, hidden, shown after it is shown.
    if (showmode == kFlash) {
        const QString blink[] = {"frame", "ImageDiaplay hidden", "ImageDiaplay shown", "ImageDiaplay hidden",
                                 "ImageDiaplay shown"};
        QStringList perPage;
        for (int page = 0; page < frames; ++page)
            perPage << QStringList(std::begin(blink), std::end(blink));
        QStringList played = p.log.entries;
        played.removeAll(QStringLiteral("Form1 shown"));
        played.removeAll(QStringLiteral("Form1 hidden"));
        QCOMPARE(played, perPage);
    }
    QVERIFY(!p.ui.state.Playing);
    QVERIFY(!p.overlay->isVisible());
    QCOMPARE(p.log.entries.count(QStringLiteral("Form1 shown")), 1);
    QVERIFY(p.idleViewBack());
}

void tst_FMmainPreview::sequencePlaysTheNonEmptyRows()
{
    PreviewUnderTest p;
    p.setRow(0, QStringLiteral("ab"), kRollLeft);
    p.setRow(1, QString(), kStatic);
    p.setRow(2, QStringLiteral("abcdefghijklmnopqrstuvwxyz"), kStatic);

    p.w.PreviewAllRows();

    QCOMPARE(p.slotsPlayed(), QList<int>({0, 2}));
    QCOMPARE(p.w.CurrentSlot, 2);
    // The last row played shows what the core gives for its message image.
    QCOMPARE(p.framesOf(p.shown.last().run), expectedFrames(kStatic, p.ui.state.RowImage));
    QCOMPARE(p.log.entries.count(QStringLiteral("Form1 shown")), 2);
    QVERIFY(!p.overlay->isVisible());
    QVERIFY(!p.ui.state.StopAll);
    QVERIFY(p.idleViewBack());
}

void tst_FMmainPreview::allRowsEmptyPlaysNothing()
{
    PreviewUnderTest p;
    for (int row = 0; row < 3; ++row)
        p.setRow(row, QString(), kRollLeft);
    p.w.Edit1Click();
    p.log.entries.clear();

    p.w.PreviewAllRows();

    QVERIFY(p.shown.isEmpty());
    QVERIFY(p.players().isEmpty());
    QVERIFY(!p.log.entries.contains(QStringLiteral("Form1 shown")));
    QCOMPARE(p.w.CurrentSlot, 2);
    QVERIFY(!p.w.ImageDiaplay->isVisible());
    QVERIFY(!p.ui.state.Playing);
}

void tst_FMmainPreview::overlayClickStopsTheSequence()
{
    PreviewUnderTest p;
    for (int row = 0; row < 3; ++row)
        p.setRow(row, QStringLiteral("abcdef"), kRollLeft);
    p.onFrame = [&](int index) {
        if (index == 2)
            later([&] { p.clickOverlay(); });
    };

    p.w.PreviewAllRows();

    QCOMPARE(p.slotsPlayed(), QList<int>({0}));
    QVERIFY(p.shown.size() >= 3);
    QVERIFY(p.shown.size() < p.ui.state.RowImage.width() + kDisplayColumns);
    QCOMPARE(p.log.entries.count(QStringLiteral("stopped")), 1);
    QCOMPARE(p.log.entries.count(QStringLiteral("Form1 shown")), 1);
    QVERIFY(!p.log.entries.mid(p.log.indexOf(QStringLiteral("stopped"))).contains(QStringLiteral("frame")));
    QCOMPARE(p.w.CurrentSlot, 0);
    QVERIFY(!p.overlay->isVisible());
    QVERIFY(p.ui.state.StopAll);
    QVERIFY(!p.ui.state.Playing);
    QVERIFY(p.idleViewBack());
}

void tst_FMmainPreview::overlayClickDuringAFlashBlink()
{
    PreviewUnderTest p;
    // Waits shortened fifty-fold: the blink's 95 ms steps run as 1.9 ms event
    // loops on a timer, the click posted before the first of them.
    p.w.previewHooks.timeScale = 0.02;
    p.setRow(0, QStringLiteral("abcdefghijklmnopqrstuvwxyz"), kFlash);
    p.setRow(1, QStringLiteral("abc"), kRollLeft);
    p.setRow(2, QStringLiteral("abc"), kRollLeft);
    p.onFrame = [&](int index) {
        if (index == 0)
            later([&] { p.clickOverlay(); });
    };

    p.w.PreviewAllRows();

    QCOMPARE(p.shown.size(), 1);
    const QStringList& log = p.log.entries;
    const qsizetype frame = p.log.indexOf(QStringLiteral("frame"));
    const qsizetype stopped = p.log.indexOf(QStringLiteral("stopped"));
    QVERIFY(frame >= 0 && stopped > frame);
    // Handled during the blink, which still runs to its end.
    QCOMPARE(log.mid(frame + 1).filter(QStringLiteral("ImageDiaplay")).mid(0, 4),
             QStringList({"ImageDiaplay hidden", "ImageDiaplay shown", "ImageDiaplay hidden", "ImageDiaplay shown"}));
    QVERIFY(stopped > p.log.indexOf(QStringLiteral("ImageDiaplay hidden"), frame));
    QVERIFY(stopped < p.log.lastIndexOf(QStringLiteral("ImageDiaplay shown")));
    QCOMPARE(p.slotsPlayed(), QList<int>({0}));
    QCOMPARE(p.w.CurrentSlot, 0);
    QVERIFY(!p.overlay->isVisible());
    QVERIFY(p.idleViewBack());
}

void tst_FMmainPreview::ledClickStopsOnlyTheCurrentRow()
{
    PreviewUnderTest p;
    p.setRow(0, QStringLiteral("abcdef"), kRollLeft);
    p.setRow(1, QStringLiteral("abc"), kStatic);
    p.setRow(2, QString(), kRollLeft);
    p.onFrame = [&](int index) {
        if (index == 1)
            later([&] { p.w.PLEDClick(); });
    };

    p.w.PreviewAllRows();

    QCOMPARE(p.slotsPlayed(), QList<int>({0, 1}));
    QVERIFY(!p.ui.state.StopAll);
    QCOMPARE(p.w.CurrentSlot, 2);
    // The second row played to its end.
    p.w.Edit1Click();
    QCOMPARE(p.framesOf(p.shown.last().run), expectedFrames(kStatic, p.ui.state.RowImage));
}

void tst_FMmainPreview::stoppedPlayerDoesNotDisturbANewOne()
{
    PreviewUnderTest p;
    p.setRow(0, QStringLiteral("abcdef"), kRollLeft);
    p.setRow(1, QString(), kRollLeft);
    p.setRow(2, QString(), kRollLeft);

    // The first player is stopped after its first frame and then held in its
    // wait, so that it winds down only while the second one plays.
    std::binary_semaphore holdFirst(0);
    std::atomic<std::uint32_t> firstRun = 0;
    std::atomic<bool> firstHeld = false;
    p.w.previewHooks.beforeWait = [&](std::uint32_t run) {
        if (run == firstRun)
            firstHeld = holdFirst.try_acquire_for(std::chrono::seconds(20));
    };
    p.onFrame = [&](int index) {
        if (index == 0) {
            firstRun = p.shown[0].run;
            later([&] { p.clickOverlay(); });
        }
    };
    p.w.PreviewAllRows();
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(!p.ui.state.Playing);
    QCOMPARE(p.players().size(), 1);
    QPointer<thread_play_mov> first = p.players().first();
    QVERIFY(first->isRunning());

    p.onFrame = [&](int index) {
        if (index == 1) {
            holdFirst.release();
            // Safe to join here: a player whose run is over makes no more
            // drawing calls, so the first one needs nothing from this thread.
            QVERIFY(first->wait(20000));
        }
    };
    p.w.PreviewAllRows();

    const std::uint32_t secondRun = p.shown.last().run;
    QVERIFY(secondRun != firstRun);
    QCOMPARE(p.framesOf(firstRun).size(), 1);
    QVERIFY(firstHeld);
    QCOMPARE(p.framesOf(secondRun), expectedFrames(kRollLeft, p.ui.state.RowImage));
    QVERIFY(!p.ui.state.Playing);
    QVERIFY(!p.ui.state.StopAll);
}

void tst_FMmainPreview::windowDestroyedWhileAPlayerWaitsForADrawingStep()
{
    auto p = std::make_unique<PreviewUnderTest>();
    p->setRow(0, QStringLiteral("abcdef"), kRollLeft);
    p->setRow(1, QString(), kRollLeft);
    p->setRow(2, QString(), kRollLeft);
    // After frame 1 the UI thread stays busy a moment, long enough for the
    // player to hand over frame 2 and block on it, then stops the row and
    // leaves the wait before that step is run. Nothing runs events afterwards.
    p->onFrame = [&](int index) {
        if (index == 1) {
            later([&] {
                QThread::msleep(50);
                p->w.PLEDClick();
            });
        }
    };
    p->w.PreviewAllRows();
    QCOMPARE(p->shown.size(), 2);
    QCOMPARE(p->players().size(), 1);
    QPointer<thread_play_mov> player = p->players().first();

    p.reset();  // joins the player without a deadlock (the test's timeout guards it)

    QVERIFY(player.isNull());
}

QTEST_MAIN(tst_FMmainPreview)
#include "tst_fmmain_preview.moc"
