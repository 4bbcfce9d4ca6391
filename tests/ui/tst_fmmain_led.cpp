// The LED preview surface: dot grid, lit layer and bezel, pixel by pixel.
#include "UiFixture.h"

#include "core/LedIcons.h"
#include "ui/ClickArea.h"
#include "ui/MessageEdit.h"
#include "ui/PictureBox.h"
#include "ui/SendStatus.h"

#include <QFile>
#include <QFileInfo>

#include <QTest>

using namespace ravokit;
using namespace ravokit::test;

namespace {

const QRgb kLit = qRgb(0xFF, 0x00, 0x00);
const QRgb kUnlit = qRgb(0x22, 0x22, 0x22);
const QRgb kPanel = qRgb(0xEB, 0xEB, 0xEB);
const QRgb kFrame = qRgb(0x7F, 0x7F, 0x7F);
const QPoint kFace(24, 25);  // the LED face's top-left corner in PLED

QImage surface(TFMmain& w) { return w.PLED->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The colour at the centre of LED (c, r) and at the edge of its aperture.
QRgb ledCentre(const QImage& image, int c, int r) { return image.pixel(kFace + QPoint(10 * c + 5, 10 * r + 5)) | 0xFF000000u; }
// Offset (2, 3) lies inside the aperture but near its rim, so a lit LED must fill its whole
// aperture and not just its centre. OR-ing with 0xFF000000 forces full alpha, so the value
// compares equal to the opaque qRgb constants.
QRgb ledEdge(const QImage& image, int c, int r) { return image.pixel(kFace + QPoint(10 * c + 2, 10 * r + 3)) | 0xFF000000u; }

}  // namespace

class tst_FMmainLed : public QObject {
    Q_OBJECT
private slots:
    void layersAreCentred();
    void ledsShowTheIdleFrame_data();
    void ledsShowTheIdleFrame();
    void emptyRowShowsEveryLedUnlit();
    void unreadableFontIsToldOnTheStatusLine();
    void bezel_data();
    void bezel();
    void dotGridTile();
};

// The face is 44 × 11 LEDs of 10 pixels, so 440 × 110. The bezel reaches 5 pixels beyond it on
// each side: 24 − 5 = 19, 440 + 10 = 450. The lit and black layers share the face's rectangle
// exactly.
void tst_FMmainLed::layersAreCentred()
{
    MainWindowUnderTest ui;
    TFMmain& w = *ui.window;
    QCOMPARE(w.LEDDisplay->geometry(), QRect(24, 25, 440, 110));
    QCOMPARE(w.LEDBorder->geometry(), QRect(19, 20, 450, 120));
    QCOMPARE(w.ImageDiaplay->geometry(), w.LEDDisplay->geometry());
    QCOMPARE(w.ImageBlack->geometry(), w.LEDDisplay->geometry());
    QCOMPARE(w.DotGrid.size(), QSize(440, 110));
}

void tst_FMmainLed::ledsShowTheIdleFrame_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("font");
    QTest::addColumn<QList<QPoint>>("lit");  // every lit LED

    // The expected lit set is every set pixel of icon 1, at the same coordinates, so an icon alone
    // starts at LED column 0, row 0.
    QList<QPoint> heart;
    for (int c = 0; c < kIconSize; ++c) {
        for (int r = 0; r < kIconSize; ++r) {
            if (iconPixel(1, c, r))
                heart << QPoint(c, r);
        }
    }
    QTest::newRow("icon 1 alone") << QByteArray("^01") << 0 << heart;

    QList<QPoint> smallA;  // one column, rows 2 to 8
    for (int r = 2; r <= 8; ++r)
        smallA << QPoint(0, r);
    // Font 2 is the Small font, whose glyph "A" lights a single column.
    QTest::newRow("one Small glyph") << QByteArray("A") << 2 << smallA;

    // 23 Big glyphs of 3 columns: glyph 11 spans columns 44 to 46, off the face.
    QList<QPoint> wide;
    // Each Big glyph takes 3 columns plus 1 gap, so glyph g starts at column 4g and lights rows 1
    // to 10. Glyphs 0 to 10 end at column 42; only these are expected on the 44-column face.
    for (int g = 0; g < 11; ++g) {
        for (int dc = 0; dc < 3; ++dc) {
            for (int r = 1; r <= 10; ++r) {
                if (4 * g + dc < 44)
                    wide << QPoint(4 * g + dc, r);
            }
        }
    }
    QTest::newRow("wider than the face") << QByteArray(23, 'W') << 0 << wide;
}

void tst_FMmainLed::ledsShowTheIdleFrame()
{
    QFETCH(QByteArray, text);
    QFETCH(int, font);
    QFETCH(QList<QPoint>, lit);
    // Each row builds a one-message ini with the row's text and font number.
    MainWindowUnderTest ui("6.1", "[message0]\ntext=" + text + "\nfont=" + QByteArray::number(font) + "\n");

    const QImage image = surface(*ui.window);
    // Every one of the 44 × 11 LEDs is checked, so an unexpectedly lit LED fails as surely as a
    // missing one.
    for (int c = 0; c < 44; ++c) {
        for (int r = 0; r < 11; ++r) {
            const QRgb expected = lit.contains(QPoint(c, r)) ? kLit : kUnlit;
            QVERIFY2(ledCentre(image, c, r) == expected, qPrintable(QString("LED %1,%2").arg(c).arg(r)));
            QVERIFY2(ledEdge(image, c, r) == expected, qPrintable(QString("LED edge %1,%2").arg(c).arg(r)));
        }
    }
    // The whole message stays in RowImage.
    QVERIFY(ui.state.RowImage.width() >= text.size());
}

void tst_FMmainLed::emptyRowShowsEveryLedUnlit()
{
    MainWindowUnderTest ui;
    TFMmain& w = *ui.window;
    const MessageImage before = ui.state.RowImage;
    QVERIFY(!before.empty());
    // Selecting an empty row hides the lit layer but leaves RowImage as it was. Only the dot grid
    // shows, so every centre reads unlit.
    w.Edit2Click();  // slot 2 is empty by default
    QVERIFY(w.ImageDiaplay->isHidden());
    QCOMPARE(ui.state.RowImage, before);
    const QImage image = surface(w);
    for (int c = 0; c < 44; ++c) {
        for (int r = 0; r < 11; ++r)
            QCOMPARE(ledCentre(image, c, r), kUnlit);
    }
}

void tst_FMmainLed::unreadableFontIsToldOnTheStatusLine()
{
    MainWindowUnderTest ui;  // row 1 selected, a text in the Big font
    TFMmain& w = *ui.window;
    QCOMPARE(w.sendStatus->state(), SendStatus::State::Idle);
    // The Big font file sits in a Fonts folder beside the ini. Removing it makes the next render
    // of a Big-font row fail to load it.
    const QString big = QFileInfo(ui.folder.iniPath()).absolutePath() + QStringLiteral("/Fonts/KOVA_10.hft");
    QVERIFY(QFile::remove(big));

    // Selecting row 0 renders its text in the Big font. The warning names the missing file in
    // double quotes.
    w.Edit0Click();
    QCOMPARE(w.sendStatus->state(), SendStatus::State::Warning);
    QVERIFY2(w.sendStatus->text().startsWith(QStringLiteral("Big font not loaded")), qPrintable(w.sendStatus->text()));
    QVERIFY2(w.sendStatus->text().contains(QLatin1Char('"') + big + QLatin1Char('"')), qPrintable(w.sendStatus->text()));
    QVERIFY(w.sendStatus->isVisible());

    // Gone once the row shown has a font that reads, or no text.
    w.sePngXButton1Font1Click();
    QCOMPARE(w.sendStatus->state(), SendStatus::State::Idle);
    // Switching back to font 0 brings the warning back, so the status follows every render and is
    // not latched.
    w.sePngXButton1Font0Click();
    QCOMPARE(w.sendStatus->state(), SendStatus::State::Warning);
    // Row 2 has no text, so nothing needs a font and the status line is hidden again.
    w.Edit2Click();
    QCOMPARE(w.sendStatus->state(), SendStatus::State::Idle);
    QVERIFY(w.sendStatus->isHidden());
}

// Points are in bezel coordinates. The bezel's (5, 5) is the face's (0, 0), because 19 + 5 = 24
// and 20 + 5 = 25.
void tst_FMmainLed::bezel_data()
{
    QTest::addColumn<QPoint>("point");  // in the bezel's own coordinates
    QTest::addColumn<QRgb>("colour");

    // The first three pixels of the top row, (1, 1) and (0, 2) keep the panel colour, so every
    // corner is cut off.
    QTest::newRow("top-left corner") << QPoint(0, 0) << kPanel;
    QTest::newRow("top row, third pixel") << QPoint(2, 0) << kPanel;
    QTest::newRow("top row, fourth pixel") << QPoint(3, 0) << kFrame;
    QTest::newRow("second row, second pixel") << QPoint(1, 1) << kPanel;
    QTest::newRow("third row, first pixel") << QPoint(0, 2) << kPanel;
    QTest::newRow("third row, second pixel") << QPoint(1, 2) << kFrame;
    QTest::newRow("top-right corner") << QPoint(449, 0) << kPanel;
    QTest::newRow("bottom-left corner") << QPoint(0, 119) << kPanel;
    QTest::newRow("bottom-right corner") << QPoint(449, 119) << kPanel;
    QTest::newRow("left frame") << QPoint(2, 60) << kFrame;
    QTest::newRow("margin inside the frame") << QPoint(3, 60) << qRgb(0, 0, 0);
    // (5, 10) is face pixel (0, 5): column 0 of cell (0, 0), part of the black outline around each
    // aperture.
    QTest::newRow("column 0 of a cell") << QPoint(5, 10) << qRgb(0, 0, 0);
    QTest::newRow("row 0 of a cell") << QPoint(10, 5) << qRgb(0, 0, 0);
    // 5 + 430 + 5 = 440 and 5 + 100 + 5 = 110 give the centre of LED (43, 10), the last one on the
    // face.
    QTest::newRow("aperture of the last LED") << QPoint(5 + 430 + 5, 5 + 100 + 5) << kUnlit;
}

void tst_FMmainLed::bezel()
{
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);
    // An empty text leaves every LED unlit, so the bezel colours are not disturbed by lit dots.
    MainWindowUnderTest ui("6.1", "[message0]\ntext=\n");
    QCOMPARE(surface(*ui.window).pixel(QPoint(19, 20) + point) | 0xFF000000u, colour);
}

void tst_FMmainLed::dotGridTile()
{
    MainWindowUnderTest ui;
    TFMmain& w = *ui.window;
    const QRgb black = qRgb(0, 0, 0);
    // Cell (43, 10): centre filled, outline and corners black.
    const QPoint cell(430, 100);
    QCOMPARE(w.DotGrid.pixel(cell + QPoint(5, 5)), kUnlit);
    QCOMPARE(w.DotGrid.pixel(cell + QPoint(1, 5)), kUnlit);
    QCOMPARE(w.DotGrid.pixel(cell + QPoint(0, 5)), black);
    QCOMPARE(w.DotGrid.pixel(cell + QPoint(0, 0)), black);
    QCOMPARE(w.DotGrid.pixel(cell + QPoint(9, 9)), black);

    QImage solid;
    // MakeDotGrid fills the image passed by reference. With these arguments it must come out 3
    // wide and 2 high, with pixel (2, 1) in the colour given.
    w.MakeDotGrid(solid, QColor(0x12, 0x34, 0x56), 1, 2, 3);
    QCOMPARE(solid.size(), QSize(3, 2));
    QCOMPARE(solid.pixel(2, 1), qRgb(0x12, 0x34, 0x56));
}

QTEST_MAIN(tst_FMmainLed)
#include "tst_fmmain_led.moc"
