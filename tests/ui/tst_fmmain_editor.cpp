// The editor rows: selecting rows, the choice buttons and live rendering.
#include "UiFixture.h"

#include "ui/ClickArea.h"
#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"
#include "ui/PictureBox.h"

#include <QTest>

using namespace ravokit;
using namespace ravokit::test;

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGrey(0xA6, 0xA6, 0xA6);

// Field and value of each choice column.
std::int32_t valueOf(const MessageSlot& slot, int column)
{
    return column < 3 ? slot.font : column < 6 ? slot.showmode : slot.speed;
}

}  // namespace

class tst_FMmainEditor : public QObject {
    Q_OBJECT
private slots:
    void selectingARow_data();
    void selectingARow();
    void choiceButtonOfSelectedAndUnselectedRow_data();
    void choiceButtonOfSelectedAndUnselectedRow();
    void onlyAFontChoiceRerenders_data();
    void onlyAFontChoiceRerenders();
    void changeRendersTheCurrentSlot();
};

void tst_FMmainEditor::selectingARow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("byOverlay");
    for (int row = 0; row < 3; ++row) {
        QTest::addRow("row %d by its text field", row) << row << false;
        QTest::addRow("row %d by its overlay", row) << row << true;
    }
}

void tst_FMmainEditor::selectingARow()
{
    QFETCH(int, row);
    QFETCH(bool, byOverlay);
    MainWindowUnderTest ui("6.2");  // nothing selected yet
    TFMmain& w = *ui.window;
    w.Edit1->setText("typed");  // taken into its slot by the selection

    if (byOverlay) {
        // A spot of the row left of its text field, where only the overlay lies.
        const QPoint spot = w.rowOverlay(row)->geometry().topLeft() + QPoint(20, 90);
        QCOMPARE(w.PYNew->childAt(spot), w.rowOverlay(row));
        clickAt(w.PYNew, spot);
    } else {
        clickAt(w.PYNew, w.edit(row)->geometry().center());
    }

    QCOMPARE(w.CurrentSlot, row);
    QCOMPARE(ui.state.messages[1].text, std::string("typed"));
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(w.edit(r)->textColor(), r == row ? kRed : kGrey);
        QCOMPARE(w.rowOverlay(r)->isHidden(), r == row);
        QCOMPARE(w.palettePanel(r)->isEnabled(), r == row);
    }
}

void tst_FMmainEditor::choiceButtonOfSelectedAndUnselectedRow_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("value");
    QTest::newRow("Small font") << 2 << 2;
    QTest::newRow("Flash") << 5 << 2;
    QTest::newRow("Static") << 4 << 1;
    QTest::newRow("Slow") << 6 << 0;
    QTest::newRow("Fast") << 8 << 2;
}

void tst_FMmainEditor::choiceButtonOfSelectedAndUnselectedRow()
{
    QFETCH(int, column);
    QFETCH(int, value);
    MainWindowUnderTest ui("6.1");  // row 0 selected
    TFMmain& w = *ui.window;
    const MessageSlot before = ui.state.messages[2];

    // Row 2 is not selected: its overlay takes the click and selects it.
    const QPoint spot = w.choiceButton(2, column)->geometry().center();
    QCOMPARE(w.PYNew->childAt(spot), w.rowOverlay(2));
    clickAt(w.PYNew, spot);
    QCOMPARE(w.CurrentSlot, 2);
    QCOMPARE(valueOf(ui.state.messages[2], column), valueOf(before, column));

    // Now the button itself lies on top; the second click chooses.
    QCOMPARE(w.PYNew->childAt(spot), w.choiceButton(2, column));
    clickAt(w.PYNew, spot);
    QCOMPARE(valueOf(ui.state.messages[2], column), value);
    const int first = column / 3 * 3;
    for (int c = first; c < first + 3; ++c) {
        const ImageButton* button = w.choiceButton(2, c);
        QCOMPARE(button->normalImage() == button->hotImage(), c == column);
    }
    // Row 0 is left as it was.
    QCOMPARE(valueOf(ui.state.messages[0], column), valueOf(before, column));
}

void tst_FMmainEditor::onlyAFontChoiceRerenders_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("rerenders");
    const char* names[] = {"Font0", "Font1", "Font2", "Mode0", "Mode1", "Mode2", "Speed0", "Speed1", "Speed2"};
    for (int c = 0; c < 9; ++c)
        QTest::newRow(names[c]) << c << (c < 3);
}

void tst_FMmainEditor::onlyAFontChoiceRerenders()
{
    QFETCH(int, column);
    QFETCH(bool, rerenders);
    MainWindowUnderTest ui("6.1");
    TFMmain& w = *ui.window;
    QVERIFY(!ui.state.RowImage.empty());
    ui.state.RowImage = MessageImage();  // a rendering puts the row back

    QTest::mouseClick(w.choiceButton(0, column), Qt::LeftButton);
    QCOMPARE(!ui.state.RowImage.empty(), rerenders);
}

void tst_FMmainEditor::changeRendersTheCurrentSlot()
{
    // Big fixture glyphs are 3 columns wide, Small ones 1 column.
    MainWindowUnderTest ui("6.1", "[message0]\ntext=AB\n[message1]\nfont=2\n");
    TFMmain& w = *ui.window;
    QCOMPARE(ui.state.RowImage.width(), 8);  // 3 + 1 + 3 rounded up
    QVERIFY(ui.state.RowImage.lit(6, 1));

    // Another row's text changes: slot 0 is rendered again, not slot 1.
    ui.state.RowImage = MessageImage();
    w.Edit1->setText(textOfLength(20));
    QCOMPARE(ui.state.RowImage.width(), 8);

    w.Edit1Click();
    QCOMPARE(ui.state.RowImage.width(), 40);  // 20 × 2 − 1 rounded up

    // Deleting the last character hides the lit layer and keeps RowImage.
    w.Edit1->setText(QString());
    QVERIFY(w.ImageDiaplay->isHidden());
    QCOMPARE(ui.state.RowImage.width(), 40);
    w.Edit1->setText("A");
    QVERIFY(!w.ImageDiaplay->isHidden());
    QCOMPARE(ui.state.RowImage.width(), 8);
}

QTEST_MAIN(tst_FMmainEditor)
#include "tst_fmmain_editor.moc"
