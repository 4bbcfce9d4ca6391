// A termination signal closes the windows as the user would: the main window
// saves its settings.
#include "UiFixture.h"

#include "ui/MessageEdit.h"
#include "ui/TerminationHandler.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <stdexcept>

using namespace ravokit;
using namespace ravokit::test;

// Each test makes its own TerminationHandler, and only one may exist at a time.
class tst_Termination : public QObject {
    Q_OBJECT
private slots:
    void signalClosesTheWindowsAndSavesTheSettings_data();
    void signalClosesTheWindowsAndSavesTheSettings();
    void thePreviousHandlingComesBack();
};

void tst_Termination::signalClosesTheWindowsAndSavesTheSettings_data()
{
    QTest::addColumn<int>("signal");
    // Each row raises its signal inside the test process itself.
    QTest::newRow("SIGTERM: logout, kill") << SIGTERM;
    QTest::newRow("SIGINT: Ctrl-C") << SIGINT;
    QTest::newRow("SIGHUP: terminal closed") << SIGHUP;
}

void tst_Termination::signalClosesTheWindowsAndSavesTheSettings()
{
    QFETCH(int, signal);
    TerminationHandler handler;
    QSignalSpy closed(&handler, &TerminationHandler::windowsClosed);
    MainWindowUnderTest ui;
    ui.window->Edit2->setText(QStringLiteral("saved on the way out"));

    // QTRY_COMPARE runs the event loop until windowsClosed has arrived once, carrying the number
    // of the signal that was raised.
    QCOMPARE(::raise(signal), 0);
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), signal);
    QVERIFY(!ui.window->isVisible());
    // The window closing as the user would close it writes Edit2's text to the "text" key of the
    // message2 section of the settings file.
    QCOMPARE(ui.folder.readIni()[QStringLiteral("message2")][QStringLiteral("text")], QByteArray("saved on the way out"));
}

void tst_Termination::thePreviousHandlingComesBack()
{
    // SIGTERM's disposition is read before, during and after the handler's lifetime and compared
    // each time.
    struct sigaction before{};
    QCOMPARE(::sigaction(SIGTERM, nullptr, &before), 0);
    {
        TerminationHandler handler;
        struct sigaction during{};
        QCOMPARE(::sigaction(SIGTERM, nullptr, &during), 0);
        QVERIFY(during.sa_handler != before.sa_handler);
        // A second handler made while one exists throws std::logic_error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, TerminationHandler());
    }
    struct sigaction after{};
    QCOMPARE(::sigaction(SIGTERM, nullptr, &after), 0);
    QVERIFY(after.sa_handler == before.sa_handler);
    // Once the first handler is destroyed, a new one can be made without throwing.
    TerminationHandler again;  // one may be made again
}

QTEST_MAIN(tst_Termination)
#include "tst_termination.moc"
