/*
 * Checks the pictures compiled into the ":/pictures/" resources with Qt Test. One data-driven test
 * loads each listed picture and compares its size. The others look inside the bezel, which has a
 * 3-pixel frame with cut corners, 2-pixel black margins and a 44 by 11 grid of round apertures on
 * a 10-pixel pitch, in key colour. They test sampled pixels, exact colour counts, and that
 * bezel_alpha agrees with it. The last test checks the column order of one palette icon. Each test
 * loads its own images through load(), so no state is shared and they run in any order.
 */
#include <QColor>
#include <QImage>
#include <QTest>

namespace {

// The aperture colour. bezelAlphaMatchesKey requires exactly these pixels to be transparent in
// bezel_alpha; kInk is the drawn colour of the 11 by 11 icons.
const QColor kKey(0x33, 0x00, 0x00);
const QColor kFrame(0x7F, 0x7F, 0x7F);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kInk(0x3C, 0x3C, 0x3C);

// A missing or unreadable resource gives a null image. Only sizes() reports that by name; the
// other tests would fail on a colour or count instead.
QImage load(const QString& name)
{
    return QImage(QStringLiteral(":/pictures/%1.png").arg(name));
}

// Top-left pixel of LED cell (c, r) in the bezel.
QPoint cell(int c, int r)
{
    // Cells sit on a 10-pixel pitch after the 3-pixel frame and a 2-pixel margin. For example
    // cell(43, 10) is (435, 105), whose 10 columns end at 444, leaving 445 and 446 as the right
    // margin before the frame at 447 to 449.
    return {5 + 10 * c, 5 + 10 * r};
}

}  // namespace

class tst_pictures : public QObject {
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void bezelPixels_data();
    void bezelPixels();
    void bezelColourCounts();
    void bezelAlphaMatchesKey();
    void paletteIconBitOrder();
};

void tst_pictures::sizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    QTest::newRow("background") << "background" << QSize(906, 680);
    QTest::newRow("help") << "help" << QSize(904, 679);
    QTest::newRow("bezel") << "bezel" << QSize(450, 120);
    QTest::newRow("bezel_alpha") << "bezel_alpha" << QSize(450, 120);
    QTest::newRow("black") << "black" << QSize(16, 16);
    QTest::newRow("ravokit") << "ravokit" << QSize(256, 256);
    QTest::newRow("ravokit_48") << "ravokit_48" << QSize(48, 48);

    // Each group name is joined with each of the four suffixes, so every group gives four rows,
    // such as "BigFont_Click", all of the list's size.
    const char* const states[] = {"_Normal", "_MouseOver", "_Click", "_Invalid"};
    // Lists with fewer than nine names leave the rest null by aggregate initialisation; the `if
    // (group)` below skips those.
    const struct {
        const char* groups[9];
        QSize size;
    } lists[] = {
        {{"BigFont", "MediumFont", "SmallFont", "RollLeft", "Static", "Flash", "FastSpd", "MedSpd", "Slow"}, {50, 50}},
        {{"PreviewSlides", "SaveToBadge"}, {185, 40}},
        {{"Help", "MV"}, {64, 64}},
        {{"ScrollLeft", "ScrollRt"}, {15, 15}},
    };
    for (const auto& list : lists)
        for (const char* group : list.groups)
            if (group)
                for (const char* state : states) {
                    const QString name = QString::fromLatin1(group) + QString::fromLatin1(state);
                    QTest::newRow(qPrintable(name)) << name << list.size;
                }
    // Two digits, zero-padded: n = 7 gives "icon_07", and the loop covers icon_00 to icon_22.
    for (int n = 0; n < 23; ++n) {
        const QString name = QStringLiteral("icon_%1").arg(n, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name)) << name << QSize(11, 11);
    }
}

void tst_pictures::sizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage image = load(name);
    // Checked first so that a missing picture fails with its name rather than with a size mismatch
    // against an empty image.
    QVERIFY2(!image.isNull(), qPrintable(name + " is not in the resources or does not load"));
    QCOMPARE(image.size(), size);
}

void tst_pictures::bezelPixels_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    // Cut corners: 3, 2 and 1 key pixels in the outer three rows, frame after them.
    QTest::newRow("corner top-left row 0") << QPoint(2, 0) << kKey;
    // Row 0 has key at x 0 to 2 and frame from x 3; each row below has one key pixel fewer, and
    // from row 3 the frame reaches x 0.
    QTest::newRow("frame top row 0") << QPoint(3, 0) << kFrame;
    QTest::newRow("corner top-left row 1") << QPoint(1, 1) << kKey;
    QTest::newRow("frame top-left row 1") << QPoint(2, 1) << kFrame;
    QTest::newRow("corner top-left row 2") << QPoint(0, 2) << kKey;
    QTest::newRow("frame top-left row 2") << QPoint(1, 2) << kFrame;
    QTest::newRow("frame left row 3") << QPoint(0, 3) << kFrame;
    QTest::newRow("corner bottom-left") << QPoint(0, 119) << kKey;
    QTest::newRow("corner bottom-right") << QPoint(449, 119) << kKey;
    QTest::newRow("corner top-right row 1") << QPoint(448, 1) << kKey;
    QTest::newRow("frame bottom-right row 117") << QPoint(448, 117) << kFrame;
    // x 2 is the innermost of the three frame columns 0 to 2, next to the margin at 3 and 4.
    QTest::newRow("frame inner edge") << QPoint(2, 60) << kFrame;

    // Black margins between frame and cell grid.
    QTest::newRow("margin left") << QPoint(3, 60) << kBlack;
    QTest::newRow("margin right") << QPoint(446, 60) << kBlack;
    QTest::newRow("margin top") << QPoint(200, 4) << kBlack;
    QTest::newRow("margin bottom") << QPoint(200, 116) << kBlack;

    // Aperture of the first and the last cell, row by row at its edges.
    for (const QPoint c : {cell(0, 0), cell(43, 10)}) {
        const QString at = QStringLiteral("cell %1,%2 ").arg(c.x()).arg(c.y());
        QTest::newRow(qPrintable(at + "row 0 closed")) << c + QPoint(5, 0) << kBlack;
        QTest::newRow(qPrintable(at + "row 1 first")) << c + QPoint(4, 1) << kKey;
        QTest::newRow(qPrintable(at + "row 1 before")) << c + QPoint(3, 1) << kBlack;
        QTest::newRow(qPrintable(at + "row 1 last")) << c + QPoint(6, 1) << kKey;
        QTest::newRow(qPrintable(at + "row 1 after")) << c + QPoint(7, 1) << kBlack;
        QTest::newRow(qPrintable(at + "row 2 first")) << c + QPoint(2, 2) << kKey;
        QTest::newRow(qPrintable(at + "row 3 last")) << c + QPoint(8, 3) << kKey;
        QTest::newRow(qPrintable(at + "row 3 after")) << c + QPoint(9, 3) << kBlack;
        QTest::newRow(qPrintable(at + "row 4 first")) << c + QPoint(1, 4) << kKey;
        QTest::newRow(qPrintable(at + "row 6 last")) << c + QPoint(9, 6) << kKey;
        QTest::newRow(qPrintable(at + "column 0 black")) << c + QPoint(0, 5) << kBlack;
        QTest::newRow(qPrintable(at + "row 7 before")) << c + QPoint(1, 7) << kBlack;
        QTest::newRow(qPrintable(at + "row 8 last")) << c + QPoint(8, 8) << kKey;
        QTest::newRow(qPrintable(at + "row 9 first")) << c + QPoint(4, 9) << kKey;
        QTest::newRow(qPrintable(at + "row 9 after")) << c + QPoint(7, 9) << kBlack;
    }
}

void tst_pictures::bezelPixels()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    const QImage bezel = load(QStringLiteral("bezel"));
    QCOMPARE(bezel.pixelColor(at), colour);
}

void tst_pictures::bezelColourCounts()
{
    const QImage bezel = load(QStringLiteral("bezel"));
    // Without an alpha channel every pixel is opaque, so it can equal the opaque constants above.
    QVERIFY(!bezel.hasAlphaChannel());
    int key = 0, frame = 0, black = 0, other = 0;
    for (int y = 0; y < bezel.height(); ++y)
        for (int x = 0; x < bezel.width(); ++x) {
            const QColor c = bezel.pixelColor(x, y);
            (c == kKey ? key : c == kFrame ? frame : c == kBlack ? black : other)++;
        }
    // 484 apertures of 3+7+7+9+9+9+7+7+3 pixels, and 4 corners of 3+2+1.
    QCOMPARE(key, 484 * 61 + 4 * 6);
    // A 3-pixel ring round 450 by 120, less the cut corners.
    QCOMPARE(frame, 450 * 120 - 444 * 114 - 4 * 6);
    // With no other colour, black is the remainder: 54000 − 29548 key − 3360 frame = 21092 pixels.
    QCOMPARE(other, 0);
    QCOMPARE(black, 450 * 120 - key - frame);
}

void tst_pictures::bezelAlphaMatchesKey()
{
    const QImage bezel = load(QStringLiteral("bezel"));
    // Converted so that alpha() is read the same way whatever format the file decodes to.
    const QImage alpha = load(QStringLiteral("bezel_alpha")).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bezel.height(); ++y)
        for (int x = 0; x < bezel.width(); ++x) {
            const QColor c = bezel.pixelColor(x, y);
            const QColor a = alpha.pixelColor(x, y);
            // QColor equality includes alpha, so non-key pixels must also be opaque, as in the
            // bezel.
            if (c == kKey)
                QVERIFY2(a.alpha() == 0, qPrintable(QStringLiteral("%1,%2 not transparent").arg(x).arg(y)));
            else
                QVERIFY2(a == c, qPrintable(QStringLiteral("%1,%2 differs").arg(x).arg(y)));
        }
}

// 0x18C sets bits 8, 7, 3 and 2; column = 10 − bit puts them at columns 2, 3, 7 and 8.
void tst_pictures::paletteIconBitOrder()
{
    // Icon 1, row 1 is 0x18C: bit 10 is the leftmost column, so columns 2, 3,
    // 7 and 8 are drawn.
    const QImage heart = load(QStringLiteral("icon_01"));
    QString row;
    for (int x = 0; x < 11; ++x) {
        const QColor c = heart.pixelColor(x, 1);
        // Requiring ink or black makes any third colour fail instead of reading as '.'.
        QVERIFY(c == kInk || c == kBlack);
        row += c == kInk ? QLatin1Char('#') : QLatin1Char('.');
    }
    QCOMPARE(row, QStringLiteral("..##...##.."));
}

// Runs without a window system; the class is declared in this .cpp, so its moc output is included
// after it.
QTEST_GUILESS_MAIN(tst_pictures)
#include "tst_pictures.moc"
