// The LED preview surface and the live rendering of the current row onto it.
#include "ui/TFMmain.h"

#include "core/FontFile.h"
#include "core/MessageSet.h"
#include "core/PreviewFrames.h"
#include "core/Rasteriser.h"
#include "ui/ClickArea.h"
#include "ui/FrameImage.h"
#include "ui/MessageEdit.h"
#include "ui/PictureBox.h"
#include "ui/ProgramState.h"
#include "ui/SendStatus.h"
#include "ui/UiText.h"

namespace ravokit {

namespace {

const QColor kPanelGrey(0xEB, 0xEB, 0xEB);
const QRgb kBezelGrey = qRgb(0x7F, 0x7F, 0x7F);
const QRgb kBezelKey = qRgb(0x33, 0x00, 0x00);

// The bezel as it is described: a grey frame with cut corners around a black
// plate with one round aperture per LED, the apertures and corners in the key
// colour. Stands in when the bezel picture is missing.
QImage drawnBezel()
{
    constexpr int kWidth = 450, kHeight = 120, kFrame = 3, kGrid = 5, kPitch = 10;
    QImage bezel(kWidth, kHeight, QImage::Format_RGB32);
    bezel.fill(Qt::black);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (x < kFrame || x >= kWidth - kFrame || y < kFrame || y >= kHeight - kFrame)
                bezel.setPixel(x, y, kBezelGrey);
        }
    }
    // Rows 0, 1, 2 from either edge lose 3, 2, 1 pixels at each end.
    for (int i = 0; i < kFrame; ++i) {
        for (int x = 0; x < kFrame - i; ++x) {
            for (int y : {i, kHeight - 1 - i}) {
                bezel.setPixel(x, y, kBezelKey);
                bezel.setPixel(kWidth - 1 - x, y, kBezelKey);
            }
        }
    }
    // Aperture columns of each cell row: first and last, none for row 0.
    constexpr int kSpans[kPitch][2] = {{1, 0}, {4, 6}, {2, 8}, {2, 8}, {1, 9}, {1, 9}, {1, 9}, {2, 8}, {2, 8}, {4, 6}};
    for (int c = 0; c < kDisplayColumns; ++c) {
        for (int r = 0; r < kDisplayRows; ++r) {
            for (int y = 0; y < kPitch; ++y) {
                for (int x = kSpans[y][0]; x <= kSpans[y][1]; ++x)
                    bezel.setPixel(kGrid + kPitch * c + x, kGrid + kPitch * r + y, kBezelKey);
            }
        }
    }
    return bezel;
}

PictureBox* makeLayer(QWidget* parent, const char* name)
{
    auto* layer = new PictureBox(parent);
    layer->setObjectName(QString::fromLatin1(name));
    // Clicks on the surface belong to the panel.
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    return layer;
}

}  // namespace

void TFMmain::buildLedSurface()
{
    auto* panel = new ClickArea(PYNew);
    panel->setObjectName(QStringLiteral("PLED"));
    panel->setGeometry(200, 0, 489, 161);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, kPanelGrey);
    panel->setPalette(p);
    connect(panel, &ClickArea::clicked, this, &TFMmain::PLEDClick);
    PLED = panel;

    // Bottom to top: black backdrop, unlit dots, lit LEDs, bezel.
    ImageBlack = makeLayer(PLED, "ImageBlack");
    ImageBlack->setStretch(true);
    QImage black = ImageList::loadPicture(QStringLiteral("black"));
    if (black.isNull()) {
        black = QImage(8, 8, QImage::Format_RGB32);
        black.fill(Qt::black);
    }
    ImageBlack->setPicture(black);

    LEDDisplay = makeLayer(PLED, "LEDDisplay");
    LEDDisplay->setKeyColor(qRgb(0, 0, 0));

    ImageDiaplay = makeLayer(PLED, "ImageDiaplay");
    ImageDiaplay->setStretch(true);
    ImageDiaplay->setKeyColor(qRgb(0, 0, 0));

    LEDBorder = makeLayer(PLED, "LEDBorder");
    QImage bezel = ImageList::loadPicture(QStringLiteral("bezel"));
    if (bezel.isNull())
        bezel = drawnBezel();
    bezel = bezel.convertToFormat(QImage::Format_RGB32);
    LEDBorder->setKeyColor(bezel.pixel(0, bezel.height() - 1));
    LEDBorder->setPicture(bezel);
}

void TFMmain::MakeDotGrid(QImage& target, QColor colour, int cellSize, int rows, int columns)
{
    target = QImage(columns * cellSize, rows * cellSize, QImage::Format_RGB32);
    QImage tile(cellSize, cellSize, QImage::Format_RGB32);
    if (cellSize <= 1) {
        tile.fill(colour);
    } else {
        // The disc inscribed in the square one pixel larger than the tile,
        // from the tile's top-left corner, outlined in black; its last row and
        // column fall outside the tile.
        tile.fill(Qt::black);
        const int side = cellSize + 1;
        const double centre = (side - 1) / 2.0;
        const double radius = side / 2.0;
        auto inside = [&](int x, int y) {
            const double dx = x - centre, dy = y - centre;
            return x >= 0 && y >= 0 && x < side && y < side && dx * dx + dy * dy <= radius * radius;
        };
        for (int y = 0; y < cellSize; ++y) {
            for (int x = 0; x < cellSize; ++x) {
                const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                if (inside(x, y) && !edge)
                    tile.setPixel(x, y, colour.rgb());
            }
        }
    }
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            for (int y = 0; y < cellSize; ++y)
                std::copy_n(reinterpret_cast<const QRgb*>(tile.constScanLine(y)), cellSize,
                            reinterpret_cast<QRgb*>(target.scanLine(r * cellSize + y)) + c * cellSize);
        }
    }
}

void TFMmain::CenterLedImages()
{
    for (QWidget* layer : {static_cast<QWidget*>(LEDDisplay), static_cast<QWidget*>(LEDBorder)})
        layer->move((PLED->width() - layer->width()) / 2, (PLED->height() - layer->height()) / 2);
    ImageDiaplay->setGeometry(LEDDisplay->geometry());
    ImageBlack->setGeometry(LEDDisplay->geometry());
}

void TFMmain::ShowCurrentRow()
{
    const int n = CurrentSlot;
    if (n < 0 || n >= kRows)
        return;
    const std::string text = toCp1252(edits_[n]->text());
    if (text.empty()) {
        ImageDiaplay->setVisible(false);  // every LED unlit; RowImage keeps what it held
        showFontProblem(-1, {});
        return;
    }
    const std::int32_t fontValue = state_.messages[size_t(n)].font;
    std::string fontProblem;
    const FontData font = loadFontData(state_.AppDir + "Fonts/", fontValue, &fontProblem);
    showFontProblem(fontValue, fontProblem);
    state_.RowImage = renderMessage(font, text);
    ImageDiaplay->resize(kDisplayColumns * DotSize, kDisplayRows * DotSize);
    ImageDiaplay->setPicture(frameImage(idleFrame(state_.RowImage)));
    ImageDiaplay->setVisible(true);
}

// Without its font a text shows no LEDs, here and on the badge: say why on
// the status line, until the row shown has a font that reads.
void TFMmain::showFontProblem(std::int32_t fontValue, const std::string& why)
{
    if (!sendStatus || sendStatus->state() == SendStatus::State::Sending)
        return;
    if (!why.empty()) {
        sendStatus->showWarning(tr("%1 font not loaded, the text shows blank: %2")
                                    .arg(QString::fromLatin1(kFontLabels[size_t(fontValue)]),
                                         QString::fromStdString(why)));
    } else if (sendStatus->state() == SendStatus::State::Warning) {
        sendStatus->clear();
    }
}

}  // namespace ravokit
