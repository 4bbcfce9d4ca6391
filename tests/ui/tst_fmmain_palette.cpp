// The icon palettes: paging, inserting icon codes and the hover highlight.
#include "UiFixture.h"

#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"
#include "ui/PictureBox.h"

#include <QTest>

using namespace ravokit;
using namespace ravokit::test;

namespace {

// Palette icons are drawn dark grey at rest and red while highlighted.
const QRgb kDarkGrey = qRgb(0x3C, 0x3C, 0x3C);
const QRgb kRed = qRgb(0xFF, 0x00, 0x00);

// The colours of a picture other than black.
QSet<QRgb> inkOf(const QImage& picture)
{
    // Black is treated as background, so the returned set holds only the ink colours of the
    // picture.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The mask drops the alpha byte, so a transparent black still counts as background.
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0)
                colours.insert(picture.pixel(x, y) | 0xFF000000u);
        }
    }
    return colours;
}

}  // namespace

class tst_FMmainPalette : public QObject {
    Q_OBJECT
private slots:
    void paging_data();
    void paging();
    void insertion_data();
    void insertion();
    void insertionIgnoresTheTypingLimit();
    void insertionBeyondTheRenderedLengthIsRefused_data();
    void insertionBeyondTheRenderedLengthIsRefused();
    void beforeAnySelectionEveryPaletteInsertsIntoEdit0();
    void hoverHighlight();
    void rowsHaveTheirOwnPictures();
};

void tst_FMmainPalette::paging_data()
{
    QTest::addColumn<QString>("arrows");  // L and R, clicked in order on row 1's palette
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("firstIcon");
    QTest::addColumn<int>("iconsInSight");

    // Pages hold six icons, so page 2 starts at icon 6. Page 4 starts at 18 and shows only five
    // icons. Paging wraps in both directions across the four pages.
    QTest::newRow("right once") << "R" << 2 << 6 << 6;
    QTest::newRow("left once wraps to page 4") << "L" << 4 << 18 << 5;
    QTest::newRow("right three times") << "RRR" << 4 << 18 << 5;
    QTest::newRow("right from page 4 wraps to 1") << "RRRR" << 1 << 0 << 6;
    QTest::newRow("left twice") << "LL" << 3 << 12 << 6;
    QTest::newRow("there and back") << "RL" << 1 << 0 << 6;
}

void tst_FMmainPalette::paging()
{
    QFETCH(QString, arrows);
    QFETCH(int, page);
    QFETCH(int, firstIcon);
    QFETCH(int, iconsInSight);
    MainWindowUnderTest ui;
    TFMmain& w = *ui.window;
    // Selecting row 1 enables its palette, so the arrow clicks reach it.
    w.Edit1Click();

    for (QChar arrow : arrows)
        QTest::mouseClick(w.pageArrow(1, arrow == 'R'), Qt::LeftButton);

    QCOMPARE(w.IconPage[1], page);
    // Each row keeps its own page, starting at 1, so paging row 1 leaves row 0 on page 1.
    QCOMPARE(w.IconPage[0], 1);
    const QRect panel = w.palettePanel(1)->rect();
    // Icons in sight sit 32 pixels apart from x = 8. Icons on other pages must lie wholly outside
    // the panel's rectangle.
    for (int n = 0; n < kIconCount; ++n) {
        const PictureBox* icon = w.paletteIcon(1, n);
        const int place = n - firstIcon;
        if (place >= 0 && place < iconsInSight) {
            QCOMPARE(icon->pos(), QPoint(8 + 32 * place, 4));
        } else {
            QVERIFY2(!panel.intersects(icon->geometry()), qPrintable(icon->objectName()));
        }
    }
}

void tst_FMmainPalette::insertion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");  // -1: caret only
    QTest::addColumn<int>("position");         // caret, or selection length
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");

    // The icon code is "^" plus two digits, and the caret ends just after it. For example, caret 2
    // in "Hello" with icon 0 gives "He^00llo" and caret 2 + 3 = 5.
    QTest::newRow("at the end") << "Hello" << -1 << 5 << 7 << "Hello^07" << 8;
    QTest::newRow("at the start") << "Hello" << -1 << 0 << 22 << "^22Hello" << 3;
    QTest::newRow("in the middle") << "Hello" << -1 << 2 << 0 << "He^00llo" << 5;
    QTest::newRow("into an empty text") << "" << -1 << 0 << 13 << "^13" << 3;
    // A selection is not replaced. The code goes in at the selection's start, the selected text
    // stays and the selection is dropped.
    QTest::newRow("first three selected") << "Hello" << 0 << 3 << 4 << "^04Hello" << 3;
    QTest::newRow("selection in the middle") << "Hello" << 1 << 3 << 11 << "H^11ello" << 4;
}

void tst_FMmainPalette::insertion()
{
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, position);
    QFETCH(int, icon);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    MainWindowUnderTest ui;
    TFMmain& w = *ui.window;
    w.Edit2Click();
    w.Edit2->setText(text);
    if (selectionStart >= 0)
        w.Edit2->setSelection(selectionStart, position);
    else
        w.Edit2->setCursorPosition(position);
    // RowImage is cleared so that a fresh render after the insertion can be detected.
    ui.state.RowImage = MessageImage();

    // One right-arrow click per full page before the icon's page. For example, icon 7 needs one
    // click to reach page 2.
    for (int page = 1; page <= icon / TFMmain::kIconsPerPage; ++page)
        QTest::mouseClick(w.pageArrow(2, true), Qt::LeftButton);
    QTest::mouseClick(w.paletteIcon(2, icon), Qt::LeftButton);

    QCOMPARE(w.Edit2->text(), expected);
    QCOMPARE(w.Edit2->cursorPosition(), caret);
    QVERIFY(!w.Edit2->hasSelectedText());
    QVERIFY(!ui.state.RowImage.empty());  // the change handler rendered the row

    // One step back, as a typed insertion.
    w.Edit2->undo();
    QCOMPARE(w.Edit2->text(), text);
}

void tst_FMmainPalette::insertionIgnoresTheTypingLimit()
{
    // The row starts at 128 characters. The palette still appends its code, so any limit on typed
    // input does not apply to insertions.
    MainWindowUnderTest ui("6.1", "[message0]\ntext=" + textOfLength(128).toLatin1() + "\n");
    TFMmain& w = *ui.window;
    QCOMPARE(w.Edit0->text().size(), 128);
    // end(false) moves the caret to the end without selecting.
    w.Edit0->end(false);
    QTest::mouseClick(w.paletteIcon(0, 3), Qt::LeftButton);
    QCOMPARE(w.Edit0->text(), textOfLength(128) + "^03");
}

void tst_FMmainPalette::insertionBeyondTheRenderedLengthIsRefused_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("inserted");
    // 4092 + 3 = 4095 characters is accepted. 4093 + 3 = 4096 is refused, leaving the text
    // unchanged.
    QTest::newRow("reaches 4095") << 4092 << true;
    QTest::newRow("would reach 4096") << 4093 << false;
}

void tst_FMmainPalette::insertionBeyondTheRenderedLengthIsRefused()
{
    QFETCH(int, length);
    QFETCH(bool, inserted);
    MainWindowUnderTest ui;
    TFMmain& w = *ui.window;
    w.Edit0->setText(textOfLength(length));
    w.Edit0->setCursorPosition(10);
    QTest::mouseClick(w.paletteIcon(0, 1), Qt::LeftButton);
    QCOMPARE(w.Edit0->text().size(), inserted ? length + 3 : length);
    QCOMPARE(w.Edit0->text().mid(10, 3) == "^01", inserted);
}

void tst_FMmainPalette::beforeAnySelectionEveryPaletteInsertsIntoEdit0()
{
    // With no row selected yet, clicks on row 2's and row 1's palettes both append to Edit0, and
    // the other edits stay as they were.
    MainWindowUnderTest ui("6.2");
    TFMmain& w = *ui.window;
    w.Edit0->end(false);
    QTest::mouseClick(w.paletteIcon(2, 5), Qt::LeftButton);
    QTest::mouseClick(w.paletteIcon(1, 1), Qt::LeftButton);
    QCOMPARE(w.Edit0->text(), QString("Welcome!^05^01"));
    QCOMPARE(w.Edit1->text(), QString("Morvane Ravokit"));
    QCOMPARE(w.Edit2->text(), QString());
}

void tst_FMmainPalette::hoverHighlight()
{
    MainWindowUnderTest ui;
    TFMmain& w = *ui.window;
    PictureBox* three = w.paletteIcon(0, 3);
    PictureBox* four = w.paletteIcon(0, 4);
    // No icon has been highlighted yet.
    QVERIFY(!w.LastIcon);
    QCOMPARE(inkOf(three->picture()), QSet<QRgb>{kDarkGrey});

    // Hovering marks the icon as both HoverIcon and LastIcon, repaints its ink red and sets its
    // tag to 1.
    QTest::mouseMove(three, QPoint(5, 5));
    QCOMPARE(w.HoverIcon, three);
    QCOMPARE(w.LastIcon, three);
    QCOMPARE(inkOf(three->picture()), QSet<QRgb>{kRed});
    QCOMPARE(three->tag(), 1);

    // Moving within the icon keeps it red.
    QTest::mouseMove(three, QPoint(12, 12));
    QCOMPARE(inkOf(three->picture()), QSet<QRgb>{kRed});
    QCOMPARE(three->tag(), 1);

    // Moving to another icon restores the previous one to dark grey with tag 0 before highlighting
    // the new one.
    QTest::mouseMove(four, QPoint(5, 5));
    QCOMPARE(inkOf(three->picture()), QSet<QRgb>{kDarkGrey});
    QCOMPARE(three->tag(), 0);
    QCOMPARE(inkOf(four->picture()), QSet<QRgb>{kRed});
    QCOMPARE(w.LastIcon, four);

    // Leaving the palette leaves the last icon red.
    QTest::mouseMove(w.Edit0, QPoint(5, 5));
    QCOMPARE(inkOf(four->picture()), QSet<QRgb>{kRed});
}

void tst_FMmainPalette::rowsHaveTheirOwnPictures()
{
    MainWindowUnderTest ui("6.2");  // every palette enabled
    TFMmain& w = *ui.window;
    for (int n = 0; n < kIconCount; ++n) {
        // The three rows start with equal pictures. The hover test below shows each row holds its
        // own copy, since painting row 1's icon red leaves rows 0 and 2 dark grey.
        QCOMPARE(w.paletteIcon(1, n)->picture(), w.paletteIcon(0, n)->picture());
        QCOMPARE(w.paletteIcon(2, n)->picture(), w.paletteIcon(0, n)->picture());
    }
    QTest::mouseMove(w.paletteIcon(1, 2), QPoint(5, 5));
    QCOMPARE(inkOf(w.paletteIcon(1, 2)->picture()), QSet<QRgb>{kRed});
    QCOMPARE(inkOf(w.paletteIcon(0, 2)->picture()), QSet<QRgb>{kDarkGrey});
    QCOMPARE(inkOf(w.paletteIcon(2, 2)->picture()), QSet<QRgb>{kDarkGrey});
}

QTEST_MAIN(tst_FMmainPalette)
#include "tst_fmmain_palette.moc"
