// The icon palettes beside the text fields: paging, inserting icon codes and
// the hover highlight.
#include "ui/TFMmain.h"

#include "core/Rasteriser.h"
#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"
#include "ui/PictureBox.h"

namespace ravokit {

namespace {

// The object-name prefix of each row's icons. Each prefix is five characters long, so Image00Click
// finds the two-digit number at the same place in every row.
constexpr std::array<const char*, TFMmain::kRows> kIconPrefixes = {"Image", "Img1_", "Img2_"};
constexpr std::array<int, TFMmain::kRows> kPaletteTops = {254, 428, 605};
constexpr std::array<int, TFMmain::kRows> kArrowTops = {262, 438, 614};
constexpr int kIconSide = 24;

const QColor kPaletteGrey(0xEB, 0xEB, 0xEB);
const QColor kIconGrey(0x3C, 0x3C, 0x3C);
const QColor kFormIconGrey(0xA6, 0xA6, 0xA6);
const QColor kHighlight(0xFF, 0x00, 0x00);

// Pads the number to two digits. For example, prefix "Img1_" and n = 5 give "Img1_05", and
// ShowIconPage looks children up by this same name.
QString iconName(const QString& prefix, int n) { return prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Paints every pixel that is not black in one colour.
void recolour(QImage& picture, const QColor& colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The mask drops the alpha byte, so only pure black is left alone. Black is the key
            // colour that buildPalettes sets, so the icon keeps its shape and every drawn pixel
            // takes the new colour.
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0)
                picture.setPixel(x, y, colour.rgb());
        }
    }
}

// The palette picture of icon n; drawn from its LED icon when the picture is
// missing.
QImage iconPicture(int n)
{
    // Pictures are looked up by the zero-padded number, for example "icon_07".
    QImage picture = ImageList::loadPicture(QStringLiteral("icon_%1").arg(n, 2, 10, QLatin1Char('0')));
    if (!picture.isNull())
        return picture.convertToFormat(QImage::Format_RGB32);
    // The fallback picture has a black background, which the PictureBox treats as its key colour.
    // Only the pixels that iconPixel reports as lit are drawn, in kIconGrey.
    picture = QImage(kIconSize, kIconSize, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int r = 0; r < kIconSize; ++r) {
        for (int c = 0; c < kIconSize; ++c) {
            if (iconPixel(n, c, r))
                picture.setPixel(c, r, kIconGrey.rgb());
        }
    }
    return picture;
}

}  // namespace

void TFMmain::buildPalettes()
{
    // These are pointers to the named member fields, so the loop fills both those members and the
    // row arrays.
    QWidget** const panels[kRows] = {&PanelImage1, &PanelImage2, &PanelImage3};
    ImageButton** const arrows[kRows][2] = {{&sePngXButton28, &sePngXButton29},
                                            {&sePngXButton30, &sePngXButton31},
                                            {&sePngXButton32, &sePngXButton33}};
    // Each entry holds the page handler for a row and side: side 0 is the left arrow and side 1
    // the right.
    void (TFMmain::*const pageHandlers[kRows][2])() = {
        {&TFMmain::act_m1ico_page_leftExecute, &TFMmain::act_m1ico_page_rightExecute},
        {&TFMmain::act_m2ico_page_leftExecute, &TFMmain::act_m2ico_page_rightExecute},
        {&TFMmain::act_m3ico_page_leftExecute, &TFMmain::act_m3ico_page_rightExecute},
    };

    for (int row = 0; row < kRows; ++row) {
        for (int side = 0; side < 2; ++side) {
            auto* arrow = new ImageButton(sePngImageList16x16, PYNew);
            // The names run from 28 to 33 in row-major order. For example, row 1, side 1 gives 28
            // + 2 + 1 = 31, which matches the arrows table.
            arrow->setObjectName(QStringLiteral("sePngXButton%1").arg(28 + 2 * row + side));
            arrow->setGeometry(side == 0 ? 636 : 865, kArrowTops[size_t(row)], 15, 15);
            // Side 0 takes images 0 to 2 of the image list and side 1 takes images 4 to 6.
            arrow->setImages(4 * side, 4 * side + 1, 4 * side + 2);
            connect(arrow, &ImageButton::clicked, this, pageHandlers[row][side]);
            *arrows[row][side] = arrow;
            pageArrows_[row][side] = arrow;
        }

        auto* panel = new QWidget(PYNew);
        panel->setObjectName(QStringLiteral("PanelImage%1").arg(row + 1));
        panel->setGeometry(660, kPaletteTops[size_t(row)], 200, 33);
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, kPaletteGrey);
        panel->setPalette(p);
        *panels[row] = panel;
        palettePanels_[row] = panel;

        for (int n = 0; n < kIconCount; ++n) {
            auto* icon = new PictureBox(panel);
            icon->setObjectName(iconName(QLatin1String(kIconPrefixes[size_t(row)]), n));
            icon->setStretch(true);
            icon->setKeyColor(qRgb(0, 0, 0));
            // As the form has them: row 0 in dark grey, the others paler
            // until CopyIconPictures gives them row 0's pictures.
            QImage picture = iconPicture(n);
            // Rows 1 and 2 get the same picture repainted pale grey.
            if (row > 0)
                recolour(picture, kFormIconGrey);
            icon->setPicture(picture);
            // The first page in sight, the other icons beyond the right edge.
            icon->setGeometry(n < kIconsPerPage ? 8 + 32 * n : 200 + 32 * (n - kIconsPerPage), 4, kIconSide, kIconSide);
            icon->setCursor(Qt::PointingHandCursor);
            icon->setMouseTracking(true);
            // Each lambda passes its own icon as the sender, so one handler serves every icon in
            // every row.
            connect(icon, &PictureBox::clicked, this, [this, icon] { Image00Click(icon); });
            connect(icon, &PictureBox::mouseMoved, this, [this, icon] { Image00MouseMove(icon); });
            paletteIcons_[row][n] = icon;
        }
    }
}

// Gives rows 1 and 2 their own copies of row 0's current pictures. Recolouring one row later
// therefore leaves the others unchanged.
void TFMmain::CopyIconPictures()
{
    for (int n = 0; n < kIconCount; ++n) {
        paletteIcons_[1][n]->setPicture(paletteIcons_[0][n]->picture().copy());
        paletteIcons_[2][n]->setPicture(paletteIcons_[0][n]->picture().copy());
    }
}

void TFMmain::ShowIconPage(const QString& prefix, int first, QWidget* panel, int last)
{
    // Only direct children count, so anything nested deeper in the panel is neither hidden nor
    // placed.
    const QList<QWidget*> children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    int k = 0;
    for (QWidget* child : children) {
        // Every child is first parked at y = 50, below the 33 px panel. Only the icons placed
        // afterwards stay in view.
        child->move(8 + k * (child->width() + 2), 50);  // below the panel, out of sight
        ++k;
    }
    int c = 0;
    // The slot counter c advances even when no child has the name, so a missing icon leaves a gap.
    // With 24 px icons the step is 24 + 8 = 32, the same spacing buildPalettes uses.
    for (int n = first; n <= last; ++n, ++c) {
        const QString name = iconName(prefix, n);
        for (QWidget* child : children) {
            if (child->objectName() == name) {
                child->move(8 + c * (child->width() + 8), 4);
                break;
            }
        }
    }
}

// The page wraps round at both ends. For example, if kIconsPerPage were 6, page 2 would show icons
// 6 to 11, and last is clipped to the final icon when the last page is short.
void TFMmain::turnPage(int row, int step)
{
    int& page = IconPage[size_t(row)];
    page += step;
    if (page < 1)
        page = kIconPages;
    if (page > kIconPages)
        page = 1;
    const int first = (page - 1) * kIconsPerPage;
    const int last = std::min(first + kIconsPerPage - 1, kIconCount - 1);
    ShowIconPage(QLatin1String(kIconPrefixes[size_t(row)]), first, palettePanels_[row], last);
}

void TFMmain::act_m1ico_page_leftExecute() { turnPage(0, -1); }
void TFMmain::act_m1ico_page_rightExecute() { turnPage(0, +1); }
void TFMmain::act_m2ico_page_leftExecute() { turnPage(1, -1); }
void TFMmain::act_m2ico_page_rightExecute() { turnPage(1, +1); }
void TFMmain::act_m3ico_page_leftExecute() { turnPage(2, -1); }
void TFMmain::act_m3ico_page_rightExecute() { turnPage(2, +1); }

void TFMmain::Image00Click(QObject* Sender)
{
    const auto* icon = qobject_cast<QWidget*>(Sender);
    // Nothing is inserted when the sender is not a widget or no text field is selected.
    if (!icon || CurrentSlot < 0 || CurrentSlot >= kRows)
        return;
    // "Image05", "Img1_05" and "Img2_05" all carry the number at characters 6 and 7.
    const QString code = QLatin1Char('^') + icon->objectName().mid(5, 2);
    MessageEdit* edit = edits_[CurrentSlot];
    const QString text = edit->text();
    // Longer texts would not render whole.
    if (static_cast<size_t>(text.size() + code.size()) > kMaxRenderedTextLength)
        return;
    // With a selection, the code goes in at the selection's start; otherwise it goes in at the
    // cursor.
    const int s = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    edit->insertAt(s, code);
}

void TFMmain::Image00MouseMove(QObject* Sender)
{
    auto* icon = qobject_cast<PictureBox*>(Sender);
    if (!icon)
        return;
    // LastIcon is the icon last painted red, and tag 1 marks an icon as red. On the first move
    // nothing is repainted yet.
    HoverIcon = icon;
    if (!LastIcon) {
        LastIcon = HoverIcon;
    } else {
        // The previous icon is always repainted in kIconGrey, even when it is the icon under the
        // mouse; the check below then paints that icon red again.
        LastIcon->setTag(0);
        QImage picture = LastIcon->picture();
        recolour(picture, kIconGrey);
        LastIcon->setPicture(picture);
    }
    if (HoverIcon->tag() == 0) {
        QImage picture = HoverIcon->picture();
        recolour(picture, kHighlight);
        HoverIcon->setPicture(picture);
        HoverIcon->setTag(1);
        LastIcon = HoverIcon;
    }
}

}  // namespace ravokit
