// The help window over the main window, and the logo link.
#include "UiFixture.h"

#include "ui/ClickArea.h"
#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"
#include "ui/PictureBox.h"
#include "ui/TFMhelp.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QWindow>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace ravokit;
using namespace ravokit::test;

// Records the addresses handed to the system's browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class tst_FMhelp : public QObject {
    Q_OBJECT
private slots:
    void placedBelowCentreAndModal_data();
    void placedBelowCentreAndModal();
    void logoOpensTheWebSite();
};

void tst_FMhelp::placedBelowCentreAndModal_data()
{
    QTest::addColumn<QPoint>("mainAt");
    QTest::newRow("as placed") << QPoint(-1, -1);
    QTest::newRow("after a move") << QPoint(37, 90);
}

void tst_FMhelp::placedBelowCentreAndModal()
{
    QFETCH(QPoint, mainAt);
    MainWindowUnderTest ui;
    TFMmain& w = *ui.window;
    TFMhelp help(&w);
    w.setHelpWindow(&help);
    if (mainAt.x() >= 0)
        w.move(mainAt);
    const QRect main = w.frameGeometry();

    bool checked = false;
    QTimer::singleShot(0, &help, [&] {
        // Whatever fails below, the modal loop must end.
        const auto closeAnyway = qScopeGuard([&] { help.done(0); });
        QVERIFY(help.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), &help);
        QCOMPARE(help.size(), QSize(904, 679));
        QCOMPARE(help.pos(), QPoint(main.left() + (main.width() - 904) / 2, main.top() + (main.height() - 679) / 2 + 12));

        // The main window takes no input: a click from the window system
        // on its row 2 text field is not delivered.
        QWindow* mainWindow = w.windowHandle();
        QTest::mouseClick(mainWindow, Qt::LeftButton, {}, w.Edit2->mapTo(&w, QPoint(10, 10)));
        QCOMPARE(w.CurrentSlot, 0);
        // Neither the picture nor Escape closes the window.
        QTest::mouseClick(help.Image1, Qt::LeftButton, {}, QPoint(400, 300));
        QTest::mouseClick(help.Image1, Qt::LeftButton, {}, QPoint(720, 10));
        QTest::keyClick(&help, Qt::Key_Escape);
        QVERIFY(help.isVisible());

        QCOMPARE(help.childAt(QPoint(800, 18)), help.Image2);
        checked = true;
        QTest::mouseClick(help.Image2, Qt::LeftButton);
    });
    QTest::mouseClick(w.sePngXButton34, Qt::LeftButton);  // returns when the window has closed
    QVERIFY(checked);
    QVERIFY(!help.isVisible());
    // The same click reaches the main window once the help window has closed.
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.Edit2->mapTo(&w, QPoint(10, 10)));
    QCOMPARE(w.CurrentSlot, 2);
    QCOMPARE(help.Image2->geometry(), QRect(728, 6, 169, 25));
}

void tst_FMhelp::logoOpensTheWebSite()
{
    MainWindowUnderTest ui;
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    QTest::mouseClick(ui.window->sePngXButton35, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(TFMmain::kMakerWebAddress)});
}

QTEST_MAIN(tst_FMhelp)
#include "tst_fmhelp.moc"
