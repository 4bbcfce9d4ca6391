/*
 * Composes a picture of the main window at rest from images already in a PictureSet: the
 * background, the logo, help, preview and save buttons, and a preview panel with three icons lit.
 * For each message row it adds the choice buttons, a filled text field, six palette icons and the
 * page arrows. Every position comes from the layout namespace, the same values the background
 * picture is drawn from. render only reads the set, so the pictures it names are expected to be
 * added before it runs.
 */
#include "MockWindow.h"

#include "ArtStyle.h"
#include "LedArt.h"
#include "PictureSet.h"
#include "WindowLayout.h"

#include <QPainter>

namespace artgen {

namespace {

// A palette picture as the palette shows it: black transparent, stretched.
QImage paletteLook(const QImage& icon, const QColor& ink)
{
    // Nearest-neighbour stretch by integer division. Output pixel 23 reads icon pixel 253 / 24 =
    // 10, the last of the 11.
    QImage out(24, 24, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (icon.pixelColor(x * 11 / 24, y * 11 / 24) != QColor(Qt::black))
                out.setPixelColor(x, y, ink);
    return out;
}

}  // namespace

QImage MockWindow::render(const PictureSet& set)
{
    using namespace layout;
    QImage image(901, 676, QImage::Format_RGB32);
    QPainter p(&image);
    p.drawImage(0, 0, set.image(QStringLiteral("background")));
    p.drawImage(kLogoButton.topLeft(), set.image(QStringLiteral("MV_Normal")));
    p.drawImage(kHelpButton.topLeft(), set.image(QStringLiteral("Help_Normal")));
    p.drawImage(kPreviewButton.topLeft(), set.image(QStringLiteral("PreviewSlides_Normal")));
    // The save button is shown in its Invalid image.
    p.drawImage(kSaveButton.topLeft(), set.image(QStringLiteral("SaveToBadge_Invalid")));

    QImage frame(LedArt::kColumns, LedArt::kRows, QImage::Format_RGB32);
    frame.fill(Qt::black);
    LedArt::putIcon(frame, 1, 2, style::kRed);
    LedArt::putIcon(frame, 19, 16, style::kRed);
    LedArt::putIcon(frame, 22, 30, style::kRed);
    p.drawImage(kLedPanel.topLeft(), LedArt::previewPanel(frame));

    const char* fonts[] = {"BigFont", "MediumFont", "SmallFont"};
    const char* modes[] = {"RollLeft", "Static", "Flash"};
    const char* speeds[] = {"Slow", "MedSpd", "FastSpd"};
    // chosen[r] holds the chosen index for font, mode and speed of row r. Row 0 picks MediumFont,
    // RollLeft and MedSpd. Note that speeds here run Slow, MedSpd, FastSpd.
    const int chosen[3][3] = {{1, 0, 1}, {0, 1, 2}, {2, 2, 0}};
    const char* texts[] = {"Hello ^01 Ravokit", "Meet me at stand 12", "Flash sale"};
    for (int r = 0; r < 3; ++r) {
        const Row& row = kRows[r];
        for (int k = 0; k < 3; ++k) {
            // A chosen button shows its MouseOver image, the look used for the selected value.
            auto put = [&](const char* group, int left, bool isChosen) {
                const QString name = QString::fromLatin1(group) + (isChosen ? "_MouseOver" : "_Normal");
                p.drawImage(QPoint(left, row.buttonTop), set.image(name));
            };
            put(fonts[k], kFontLefts[k], chosen[r][0] == k);
            put(modes[k], kModeLefts[k], chosen[r][1] == k);
            put(speeds[k], kSpeedLefts[k], chosen[r][2] == k);
        }
        const QRect field(kFieldLeft, row.fieldTop, kFieldWidth, row.fieldHeight);
        p.fillRect(field, Qt::white);
        p.setFont(style::font(16, true));
        // Row 0 is shown as the selected message, so its text is red.
        p.setPen(r == 0 ? style::kRed : style::kMuted);
        p.drawText(field.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(texts[r]));
        p.fillRect(QRect(kPaletteLeft, row.paletteTop, kPaletteWidth, kPaletteHeight), style::kPanel);
        for (int i = 0; i < 6; ++i) {
            // Names are zero-padded to two digits, icon_00 to icon_05.
            const QImage icon = set.image(QStringLiteral("icon_%1").arg(i, 2, 10, QLatin1Char('0')));
            // The 24-pixel icons sit on a 32-pixel pitch starting 8 in. Icon 2 of row 0 is drawn
            // in red.
            p.drawImage(QPoint(kPaletteLeft + 8 + 32 * i, row.paletteTop + 4),
                        paletteLook(icon, r == 0 && i == 2 ? style::kRed : style::kInk));
        }
        p.drawImage(QPoint(kLeftArrowLeft, row.arrowTop), set.image(QStringLiteral("ScrollLeft_Normal")));
        p.drawImage(QPoint(kRightArrowLeft, row.arrowTop), set.image(QStringLiteral("ScrollRt_Normal")));
    }
    p.end();
    return image;
}

}  // namespace artgen
