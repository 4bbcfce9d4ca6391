// The editor rows: row selection, the text fields and the choice buttons.
#include "ui/TFMmain.h"

#include "ui/ClickArea.h"
#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"
#include "ui/ProgramState.h"
#include "ui/UiFonts.h"

namespace ravokit {

namespace {

// The values pick which MessageSlot member fieldOf returns, and each ChoiceColumn carries one of
// them.
enum Field { kFontField = 0, kModeField = 1, kSpeedField = 2 };

// One column of choice buttons, the same in all three rows.
struct ChoiceColumn {
    const char* name;
    Field field;
    int value;
    // Each group takes four pictures, so Speed0's group 8 uses picture 32 normal, 33 hot and 34
    // down.
    int group;  // picture group in the 50 x 50 list: normal 4g, hot 4g + 1, down 4g + 2
    // Left edge within PYNew; buttons in a group stand 72 pixels apart.
    int left;
};

// The speed buttons stand Slow, Normal, Fast on screen, while their picture
// groups lie in the list as FastSpd, MedSpd, Slow.
constexpr std::array<ChoiceColumn, TFMmain::kChoiceColumns> kColumns = {{
    {"Font0", kFontField, 0, 0, 64},
    {"Font1", kFontField, 1, 1, 136},
    {"Font2", kFontField, 2, 2, 208},
    {"Mode0", kModeField, 0, 3, 352},
    {"Mode1", kModeField, 1, 4, 424},
    {"Mode2", kModeField, 2, 5, 496},
    {"Speed0", kSpeedField, 0, 8, 648},
    {"Speed1", kSpeedField, 1, 7, 720},
    {"Speed2", kSpeedField, 2, 6, 792},
}};

// Top of each row's choice buttons; rows are 176 pixels apart.
constexpr std::array<int, TFMmain::kRows> kButtonTops = {184, 360, 536};
// Overlays cover a whole row and are created after the choice buttons, so on an unselected row
// they lie over those buttons and a click selects the row instead of choosing a value.
constexpr std::array<QRect, TFMmain::kRows> kOverlays = {
    QRect(12, 178, 880, 120), QRect(12, 352, 880, 120), QRect(12, 528, 881, 120)};
constexpr std::array<QRect, TFMmain::kRows> kEdits = {
    QRect(112, 256, 500, 28), QRect(112, 431, 500, 28), QRect(112, 605, 500, 27)};

const QColor kSelectedText(0xFF, 0x00, 0x00);
const QColor kOtherText(0xA6, 0xA6, 0xA6);

// Returns a reference so chooseValue can write through it; any field value other than font or mode
// yields speed.
std::int32_t& fieldOf(MessageSlot& slot, int field)
{
    switch (field) {
    case kFontField:
        return slot.font;
    case kModeField:
        return slot.showmode;
    default:
        return slot.speed;
    }
}

// Indexes the label table of the column's field by its value, 0 to 2.
const char* labelOf(const ChoiceColumn& column)
{
    switch (column.field) {
    case kFontField:
        return kFontLabels[size_t(column.value)];
    case kModeField:
        return kShowModeLabels[size_t(column.value)];
    default:
        return kSpeedLabels[size_t(column.value)];
    }
}

}  // namespace

void TFMmain::buildRows()
{
    // Addresses of the form-named members, so each button is stored both under its form name and
    // in choiceButtons_.
    ImageButton** const named[kRows][kChoiceColumns] = {
        {&sePngXButton1Font0, &sePngXButton1Font1, &sePngXButton1Font2, &sePngXButton1Mode0, &sePngXButton1Mode1,
         &sePngXButton1Mode2, &sePngXButton1Speed0, &sePngXButton1Speed1, &sePngXButton1Speed2},
        {&sePngXButton2Font0, &sePngXButton2Font1, &sePngXButton2Font2, &sePngXButton2Mode0, &sePngXButton2Mode1,
         &sePngXButton2Mode2, &sePngXButton2Speed0, &sePngXButton2Speed1, &sePngXButton2Speed2},
        {&sePngXButton3Font0, &sePngXButton3Font1, &sePngXButton3Font2, &sePngXButton3Mode0, &sePngXButton3Mode1,
         &sePngXButton3Mode2, &sePngXButton3Speed0, &sePngXButton3Speed1, &sePngXButton3Speed2},
    };
    // Only the row-1 handlers exist and every row uses them; each acts on CurrentSlot, not on the
    // row of the clicked button.
    void (TFMmain::*const handlers[kChoiceColumns])() = {
        &TFMmain::sePngXButton1Font0Click, &TFMmain::sePngXButton1Font1Click, &TFMmain::sePngXButton1Font2Click,
        &TFMmain::sePngXButton1Mode0Click, &TFMmain::sePngXButton1Mode1Click, &TFMmain::sePngXButton1Mode2Click,
        &TFMmain::sePngXButton1Speed0Click, &TFMmain::sePngXButton1Speed1Click, &TFMmain::sePngXButton1Speed2Click,
    };
    for (int row = 0; row < kRows; ++row) {
        for (int c = 0; c < kChoiceColumns; ++c) {
            const ChoiceColumn& column = kColumns[size_t(c)];
            auto* button = new ImageButton(sePngImageList50x50, PYNew);
            // Row 0's Mode1 column, for example, is named "sePngXButton1Mode1".
            button->setObjectName(QStringLiteral("sePngXButton%1%2").arg(row + 1).arg(QLatin1String(column.name)));
            button->setGeometry(column.left, kButtonTops[size_t(row)], 50, 50);
            // Font1 (group 1), for example, gets pictures 4, 5 and 6.
            button->setImages(4 * column.group, 4 * column.group + 1, 4 * column.group + 2);
            connect(button, &ImageButton::clicked, this, handlers[c]);
            *named[row][c] = button;
            choiceButtons_[row][c] = button;
        }
    }

    ClickArea** const overlays[kRows] = {&ImgM0select, &ImgM1select, &ImgM2select};
    void (TFMmain::*const overlayHandlers[kRows])() = {&TFMmain::ImgM0selectClick, &TFMmain::ImgM1selectClick,
                                                       &TFMmain::ImgM2selectClick};
    MessageEdit** const edits[kRows] = {&Edit0, &Edit1, &Edit2};
    void (TFMmain::*const editHandlers[kRows])() = {&TFMmain::Edit0Click, &TFMmain::Edit1Click, &TFMmain::Edit2Click};
    // Overlays, then edits, are created after the buttons, so each edit lies above its row's
    // overlay and stays clickable.
    for (int row = 0; row < kRows; ++row) {
        auto* overlay = new ClickArea(PYNew);
        overlay->setObjectName(QStringLiteral("ImgM%1select").arg(row));
        overlay->setGeometry(kOverlays[size_t(row)]);
        connect(overlay, &ClickArea::clicked, this, overlayHandlers[row]);
        *overlays[row] = overlay;
        overlays_[row] = overlay;

        auto* edit = new MessageEdit(PYNew);
        edit->setObjectName(QStringLiteral("Edit%1").arg(row));
        edit->setGeometry(kEdits[size_t(row)]);
        edit->setFrame(false);
        edit->setFont(uiFont(16, true));
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, Qt::white);
        edit->setPalette(p);
        // Every field starts grey; selectRow paints only the current row's text red.
        edit->setTextColor(kOtherText);
        // Out of the keyboard's tab order: a field takes focus by a click.
        edit->setFocusPolicy(Qt::ClickFocus);
        edit->setText(QStringLiteral("Edit%1").arg(row));
        connect(edit, &MessageEdit::clicked, this, editHandlers[row]);
        connect(edit, &MessageEdit::textChanged, this, &TFMmain::Edit0Change);
        *edits[row] = edit;
        edits_[row] = edit;
    }
}

void TFMmain::selectRow(int row)
{
    // Runs while CurrentSlot still names the row being left.
    TakeTexts();
    CurrentSlot = row;
    ShowSlot(row);
    ShowCurrentRow();
    // The selected row alone loses its overlay, gets red text and has an enabled palette panel.
    for (int r = 0; r < kRows; ++r) {
        overlays_[r]->setVisible(r != row);
        edits_[r]->setTextColor(r == row ? kSelectedText : kOtherText);
        palettePanels_[r]->setEnabled(r == row);
    }
}

void TFMmain::Edit0Click() { selectRow(0); }
void TFMmain::Edit1Click() { selectRow(1); }
void TFMmain::Edit2Click() { selectRow(2); }
// A click on a row's overlay selects that row just as a click in its text field does.
void TFMmain::ImgM0selectClick() { Edit0Click(); }
void TFMmain::ImgM1selectClick() { Edit1Click(); }
void TFMmain::ImgM2selectClick() { Edit2Click(); }

// Whichever field changed, the current slot is rendered.
void TFMmain::Edit0Change() { ShowCurrentRow(); }

void TFMmain::ShowSlot(int row)
{
    showTexts();
    ShowFontChoice(row);
    ShowModeChoice(row);
    ShowSpeedChoice(row);
}

void TFMmain::showChoice(int row, int field)
{
    // Keeps the index inside state_.messages and choiceButtons_.
    if (row < 0 || row >= kRows)
        return;
    const std::int32_t value = fieldOf(state_.messages[size_t(row)], field);
    if (value < 0 || value > 2)
        return;  // a value without meaning chooses no button and changes none
    for (int c = 0; c < kChoiceColumns; ++c) {
        const ChoiceColumn& column = kColumns[size_t(c)];
        // The chosen value's button shows its hot picture as normal; with speed 0, Speed0 shows 33
        // while Speed1 and Speed2 show 28 and 24.
        if (column.field == field)
            choiceButtons_[row][c]->setNormalImage(4 * column.group + (column.value == value ? 1 : 0));
    }
}

void TFMmain::ShowFontChoice(int row) { showChoice(row, kFontField); }
void TFMmain::ShowModeChoice(int row) { showChoice(row, kModeField); }
void TFMmain::ShowSpeedChoice(int row) { showChoice(row, kSpeedField); }

void TFMmain::SetHints()
{
    // Each button gets the label of its own column, whatever order the field loop takes.
    for (int field : {kFontField, kModeField, kSpeedField}) {
        for (int row = 0; row < kRows; ++row) {
            for (int c = 0; c < kChoiceColumns; ++c) {
                if (kColumns[size_t(c)].field == field)
                    choiceButtons_[row][c]->setToolTip(QString::fromLatin1(labelOf(kColumns[size_t(c)])));
            }
        }
    }
}

void TFMmain::chooseValue(int c)
{
    const ChoiceColumn& column = kColumns[size_t(c)];
    // Writes into the current slot; the button's row does not matter.
    fieldOf(state_.messages[size_t(CurrentSlot)], column.field) = column.value;
    showChoice(CurrentSlot, column.field);
    // Only the font changes the picture.
    if (column.field == kFontField)
        ShowCurrentRow();
}

// The indices follow kColumns order, Font0 to Speed2, and must stay in step with it and with the
// handler table in buildRows.
void TFMmain::sePngXButton1Font0Click() { chooseValue(0); }
void TFMmain::sePngXButton1Font1Click() { chooseValue(1); }
void TFMmain::sePngXButton1Font2Click() { chooseValue(2); }
void TFMmain::sePngXButton1Mode0Click() { chooseValue(3); }
void TFMmain::sePngXButton1Mode1Click() { chooseValue(4); }
void TFMmain::sePngXButton1Mode2Click() { chooseValue(5); }
void TFMmain::sePngXButton1Speed0Click() { chooseValue(6); }
void TFMmain::sePngXButton1Speed1Click() { chooseValue(7); }
void TFMmain::sePngXButton1Speed2Click() { chooseValue(8); }

}  // namespace ravokit
