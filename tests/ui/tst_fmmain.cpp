// Start-up, first show and close of the main window, and its settings file.
#include "UiFixture.h"

#include "ui/ClickArea.h"
#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace ravokit;
using namespace ravokit::test;

namespace {

// Counts the device box's change handler, which the first show runs under "6.2".
class CountingMain : public TFMmain {
public:
    using TFMmain::TFMmain;
    int deviceBoxChanges = 0;
    // Replaces the handler with a counter, so the handler's own work does not run in this
    // subclass.
    void nrDeviceBox1Change() override { ++deviceBoxChanges; }
};

// Text colour of the selected row.
const QColor kRed(0xFF, 0x00, 0x00);
// Text colour of every unselected row.
const QColor kGrey(0xA6, 0xA6, 0xA6);

}  // namespace

class tst_FMmain : public QObject {
    Q_OBJECT
private slots:
    void firstShow_data();
    void firstShow();
    void fixedLook_data();
    void fixedLook();
    void devicePanelIsReachedByScrolling();
    void settingsWrittenOnClose_data();
    void settingsWrittenOnClose();
    void outOfRangeValuesChooseNoButton_data();
    void outOfRangeValuesChooseNoButton();
};

void tst_FMmain::firstShow_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("rowZeroSelected");
    QTest::addColumn<int>("deviceBoxChanges");

    // Only "6.1" selects row 0 and starts the poll timer. "6.2" runs the device box's change
    // handler once, and other versions do neither.
    QTest::newRow("6.1 polls: row 0 selected, hints, timer") << "6.1" << true << 0;
    QTest::newRow("6.2 searches at once") << "6.2" << false << 1;
    QTest::newRow("empty version does nothing") << "" << false << 0;
    QTest::newRow("10.0 does nothing") << "10.0" << false << 0;
}

void tst_FMmain::firstShow()
{
    QFETCH(QString, version);
    QFETCH(bool, rowZeroSelected);
    QFETCH(int, deviceBoxChanges);

    AppFolder folder;
    ProgramState state;
    FakeHidDevice hid;
    // Built directly rather than through MainWindowUnderTest so that the counting subclass is the
    // window shown.
    CountingMain window(state, folder.host(version.toStdString()), nullptr, &hid);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.CurrentSlot, 0);
    QCOMPARE(window.deviceBoxChanges, deviceBoxChanges);
    // The timer runs only under "6.1", but its interval is 500 ms under every version.
    QCOMPARE(window.Timer1->isActive(), version == "6.1");
    QCOMPARE(window.Timer1->interval(), 500);
    // With row 0 selected, row 0 is red with its overlay hidden, and only its palette is enabled.
    // Without a selection, every row is grey with its overlay shown, and every palette stays
    // enabled.
    for (int row = 0; row < TFMmain::kRows; ++row) {
        const bool selected = rowZeroSelected && row == 0;
        QCOMPARE(window.edit(row)->textColor(), selected ? kRed : kGrey);
        QCOMPARE(window.rowOverlay(row)->isHidden(), selected);
        QCOMPARE(window.palettePanel(row)->isEnabled(), !rowZeroSelected || row == 0);
        for (int column = 0; column < TFMmain::kChoiceColumns; ++column)
            QCOMPARE(window.choiceButton(row, column)->toolTip().isEmpty(), !rowZeroSelected);
    }
    // A sample of hints across rows and kinds of buttons, each empty when nothing was selected.
    QCOMPARE(window.sePngXButton1Font0->toolTip(), rowZeroSelected ? QString("Big") : QString());
    QCOMPARE(window.sePngXButton3Speed0->toolTip(), rowZeroSelected ? QString("Slow") : QString());
    QCOMPARE(window.sePngXButton2Mode1->toolTip(), rowZeroSelected ? QString("Static") : QString());
    QCOMPARE(window.sePngXButton2Speed1->toolTip(), rowZeroSelected ? QString("Normal") : QString());
}

void tst_FMmain::fixedLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");

    // The content is 906 × 685 while the window is fixed at 901 × 676, which is why the scrolling
    // test below finds both scroll bars.
    QTest::newRow("PYNew") << "PYNew" << QRect(0, 0, 906, 685);
    QTest::newRow("logo") << "sePngXButton35" << QRect(24, 72, 64, 64);
    QTest::newRow("help") << "sePngXButton34" << QRect(112, 72, 64, 64);
    QTest::newRow("PLED") << "PLED" << QRect(200, 0, 489, 161);
    QTest::newRow("preview") << "sePngXButton36" << QRect(703, 33, 185, 40);
    QTest::newRow("save to badge") << "sePngXButtonDownLoad" << QRect(703, 88, 185, 40);
    QTest::newRow("row 2 overlay") << "ImgM2select" << QRect(12, 528, 881, 120);
    QTest::newRow("row 1 font 2") << "sePngXButton2Font2" << QRect(208, 360, 50, 50);
    QTest::newRow("row 3 speed 0") << "sePngXButton3Speed0" << QRect(648, 536, 50, 50);
    QTest::newRow("Edit2") << "Edit2" << QRect(112, 605, 500, 27);
    QTest::newRow("row 1 palette") << "PanelImage2" << QRect(660, 428, 200, 33);
    QTest::newRow("row 2 right arrow") << "sePngXButton33" << QRect(865, 614, 15, 15);
    // The device panel begins below the window's visible height and is only reached by scrolling.
    QTest::newRow("PanelDevice") << "PanelDevice" << QRect(8, 694, 903, 73);
    QTest::newRow("nrDeviceBox1") << "nrDeviceBox1" << QRect(208, 48, 465, 22);
}

void tst_FMmain::fixedLook()
{
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    MainWindowUnderTest ui;
    const auto* control = ui.window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), bounds);
    QCOMPARE(ui.window->size(), QSize(901, 676));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(ui.window->minimumSize(), ui.window->maximumSize());
}

void tst_FMmain::devicePanelIsReachedByScrolling()
{
    MainWindowUnderTest ui;
    QScrollArea* area = ui.window->scrollArea;
    QVERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(area->horizontalScrollBar()->isVisible());
    const QRect viewport = area->viewport()->rect();
    auto panelInView = [&] {
        return viewport.intersects(QRect(ui.window->PanelDevice->mapTo(area->viewport(), QPoint(0, 0)),
                                         ui.window->PanelDevice->size()));
    };
    QVERIFY(!panelInView());
    // Scrolling to the bottom brings the device panel into the viewport.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QVERIFY(panelInView());
    // With no device attached, the save button is disabled and shows picture 7, and the name field
    // reads "Not found!".
    QVERIFY(!ui.window->sePngXButtonDownLoad->isEnabled());
    QCOMPARE(ui.window->sePngXButtonDownLoad->normalImage(), 7);
    QCOMPARE(ui.window->EUSBName->text(), QString("Not found!"));
    QVERIFY(!ui.window->EUSBName->isEnabled());
}

void tst_FMmain::settingsWrittenOnClose_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("typed");  // appended to Edit0 before closing
    QTest::addColumn<QByteArrayList>("texts");
    QTest::addColumn<QByteArrayList>("fonts");

    // With no settings file, the defaults for slots 0 to 2 are written on close.
    QTest::newRow("no file: defaults") << QByteArray() << QString() << QByteArrayList{"Welcome!", "Morvane Ravokit", ""}
                                       << QByteArrayList{"0", "0", "0"};
    QTest::newRow("no change") << QByteArray("[message0]\ntext=Hi ^03\nfont=2\n[message2]\ntext=x\n") << QString()
                               << QByteArrayList{"Hi ^03", "Morvane Ravokit", "x"} << QByteArrayList{"2", "0", "0"};
    // Typed text reaches the file from the field's contents at close, even though its row was
    // never selected again.
    QTest::newRow("typed, never selected again") << QByteArray() << QString("!") << QByteArrayList{"Welcome!!", "Morvane Ravokit", ""}
                                                  << QByteArrayList{"0", "0", "0"};
    // Raw non-ASCII bytes in a text must come back unchanged.
    QTest::newRow("Windows-1252 bytes") << QByteArray("[message1]\ntext=Caf\xE9 \x80\n") << QString()
                                        << QByteArrayList{"Welcome!", "Caf\xE9 \x80", ""} << QByteArrayList{"0", "0", "0"};
}

void tst_FMmain::settingsWrittenOnClose()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, typed);
    QFETCH(QByteArrayList, texts);
    QFETCH(QByteArrayList, fonts);

    MainWindowUnderTest ui("6.1", ini);
    if (!typed.isEmpty()) {
        ui.window->Edit0->setFocus();
        // Moves the cursor to the end without selecting, so the typed characters are appended.
        ui.window->Edit0->end(false);
        QTest::keyClicks(ui.window->Edit0, typed);
    }
    QVERIFY(ui.window->close());

    const auto sections = ui.folder.readIni();
    // Every slot gets a full section, with keys the input file left out filled from the defaults.
    for (int slot = 0; slot < 3; ++slot) {
        const auto section = sections.find(QString("message%1").arg(slot));
        QVERIFY(section != sections.end());
        QCOMPARE(section->second.at("text"), texts[slot]);
        QCOMPARE(section->second.at("font"), fonts[slot]);
        // The defaults are showmode 0 and speed 1 for every slot here.
        QCOMPARE(section->second.at("showmode"), QByteArray("0"));
        QCOMPARE(section->second.at("speed"), QByteArray("1"));
    }
}

void tst_FMmain::outOfRangeValuesChooseNoButton_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("firstColumn");

    // firstColumn is where the key's three choice buttons start in row 1: font at 0, showmode at
    // 3, speed at 6. Each value lies outside the range its three buttons cover.
    QTest::newRow("font 5") << QByteArray("font") << QByteArray("5") << 0;
    QTest::newRow("font -1") << QByteArray("font") << QByteArray("-1") << 0;
    QTest::newRow("showmode 3") << QByteArray("showmode") << QByteArray("3") << 3;
    QTest::newRow("speed 7") << QByteArray("speed") << QByteArray("7") << 6;
}

void tst_FMmain::outOfRangeValuesChooseNoButton()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(int, firstColumn);

    // The settings file holds one key for slot 1, e.g. "[message1]\nfont=5\n".
    MainWindowUnderTest ui("6.1", "[message1]\n" + key + "=" + value + "\n");
    for (int column = firstColumn; column < firstColumn + 3; ++column) {
        const ImageButton* button = ui.window->choiceButton(1, column);
        QCOMPARE(button->normalImage() % 4, 0);  // the not-chosen picture
        // Each picture's hover picture is the next number.
        QCOMPARE(button->hotImage(), button->normalImage() + 1);
    }
    // Row 0 keeps its defaults: Big, Roll left, Normal chosen.
    QCOMPARE(ui.window->sePngXButton1Font0->normalImage(), 1);
    QCOMPARE(ui.window->sePngXButton1Mode0->normalImage(), 13);
    QCOMPARE(ui.window->sePngXButton1Speed1->normalImage(), 29);
    QCOMPARE(ui.window->sePngXButton1Speed0->normalImage(), 32);

    QVERIFY(ui.window->close());
    // The out-of-range value is written back unchanged, even though no button showed it as chosen.
    QCOMPARE(ui.folder.readIni()["message1"][QString::fromLatin1(key)], value);
}

QTEST_MAIN(tst_FMmain)
#include "tst_fmmain.moc"
