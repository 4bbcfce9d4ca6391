// Construction, look, show and close of the main window, and its settings file.
#include "ui/TFMmain.h"

#include "core/PreviewFrames.h"
#include "core/SettingsFile.h"
#include "ui/ClickArea.h"
#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"
#include "ui/PictureBox.h"
#include "ui/ProgramState.h"
#include "ui/UiFonts.h"
#include "ui/UiText.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>

namespace ravokit {

namespace {

const QColor kPanelGrey(0xEB, 0xEB, 0xEB);

// An image list's names: each group's pictures in the order of their states.
QStringList fourStates(std::initializer_list<const char*> groups)
{
    QStringList names;
    for (const char* group : groups) {
        // Four names per group in a fixed state order, so state s of group g sits at index 4g + s:
        // fourStates({"Help", "MV"}) puts Help_Normal to Help_Invalid at 0–3 and MV_Normal at 4.
        for (const char* state : {"_Normal", "_MouseOver", "_Click", "_Invalid"})
            names << QString::fromLatin1(group) + QString::fromLatin1(state);
    }
    return names;
}

}  // namespace

TFMmain::TFMmain(ProgramState& state, const HostInfo& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      sePngImageList50x50(QSize(50, 50), fourStates({"BigFont", "MediumFont", "SmallFont", "RollLeft", "Static", "Flash",
                                                       "FastSpd", "MedSpd", "Slow"})),
      sePngImageList185x40(QSize(185, 40), fourStates({"PreviewSlides", "SaveToBadge"})),
      sePngImageList64x64(QSize(64, 64), fourStates({"Help", "MV"})),
      sePngImageList16x16(QSize(15, 15), fourStates({"ScrollLeft", "ScrollRt"})),
      state_(state),
      executablePath_(host.executablePath)
{
    // This comes first so the widgets used by the steps below already exist.
    buildWindow();

    state_.OsVersion = host.osVersion;
    // The folder of the executable path with a slash appended, e.g. /opt/x/ravokit gives /opt/x/.
    state_.AppDir = QFileInfo(QString::fromStdString(executablePath_)).absolutePath().toStdString() + "/";
    // Painting is double-buffered: Qt's backing store does it for every widget.
    DotSize = 10;
    MakeDotGrid(DotGrid, QColor(0x22, 0x22, 0x22), DotSize, kDisplayRows, kDisplayColumns);
    LEDDisplay->setPicture(DotGrid);
    CenterLedImages();
    CopyIconPictures();
    state_.Playing = false;
    CurrentSlot = 0;
    state_.RowImage = MessageImage();
    // Loads the three messages and puts their texts into the fields; each row's choice buttons are
    // then shown from those messages.
    LoadSettings();
    for (int row = 0; row < kRows; ++row) {
        ShowFontChoice(row);
        ShowModeChoice(row);
        ShowSpeedChoice(row);
    }
    ShowSlot(CurrentSlot);
    IconPage.fill(1);
    if (state_.OsVersion == "6.1")
        Timer1->start();
}

// Stops the preview players first, while the window's members still exist.
TFMmain::~TFMmain() { stopPreviewPlayers(); }

void TFMmain::buildWindow()
{
    setObjectName(QStringLiteral("FMmain"));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(uiFont(12));
    const QImage icon = ImageList::loadPicture(QStringLiteral("ravokit"));
    if (!icon.isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // Centres the window on its screen's available area; with no screen, the window stays where Qt
    // places it.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());

    // The content reaches below and beside the client area, so the window
    // scrolls; the device panel is seen only when scrolled down.
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setGeometry(rect());
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(911, 767);
    content->setAutoFillBackground(true);
    scrollArea->setWidget(content);

    PYNew = new QWidget(content);
    PYNew->setObjectName(QStringLiteral("PYNew"));
    PYNew->setGeometry(0, 0, 906, 685);
    PYNew->setAutoFillBackground(true);
    QPalette grey = PYNew->palette();
    grey.setColor(QPalette::Window, kPanelGrey);
    PYNew->setPalette(grey);

    Image1 = new PictureBox(PYNew);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QImage background = ImageList::loadPicture(QStringLiteral("background"));
    Image1->setPicture(background.isNull() ? ImageList::placeholder(QSize(906, 680)) : background);
    Image1->move(0, 0);

    auto makeButton = [this](const ImageList& list, const char* name, int x, int y, std::array<int, 3> images) {
        auto* button = new ImageButton(list, PYNew);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(QRect(QPoint(x, y), list.size()));
        button->setImages(images[0], images[1], images[2]);
        return button;
    };
    // Indices into the four-state list: {4, 5, 6} are MV_Normal, MV_MouseOver and MV_Click; {0, 1,
    // 2} are the Help ones.
    sePngXButton35 = makeButton(sePngImageList64x64, "sePngXButton35", 24, 72, {4, 5, 6});
    sePngXButton34 = makeButton(sePngImageList64x64, "sePngXButton34", 112, 72, {0, 1, 2});
    connect(sePngXButton35, &ImageButton::clicked, this, &TFMmain::sePngXButton35Click);
    connect(sePngXButton34, &ImageButton::clicked, this, &TFMmain::sePngXButton34Click);

    buildLedSurface();

    sePngXButton36 = makeButton(sePngImageList185x40, "sePngXButton36", 703, 33, {0, 1, 2});
    // The first index, 7, is SaveToBadge_Invalid, paired with the SaveToBadge MouseOver and Click
    // pictures; the button starts disabled.
    sePngXButtonDownLoad = makeButton(sePngImageList185x40, "sePngXButtonDownLoad", 703, 88, {7, 5, 6});
    sePngXButtonDownLoad->setEnabled(false);
    connect(sePngXButton36, &ImageButton::clicked, this, &TFMmain::act_previewExecute);
    connect(sePngXButtonDownLoad, &ImageButton::clicked, this, &TFMmain::sePngXButtonDownLoadClick);

    // Stacking follows creation: choice buttons and arrows, then the row
    // overlays over them, then the text fields and palettes over the overlays.
    buildRows();
    buildPalettes();
    for (ClickArea* overlay : overlays_)
        overlay->raise();
    for (int row = 0; row < kRows; ++row) {
        edits_[row]->raise();
        palettePanels_[row]->raise();
    }

    buildDevicePanel();
}

std::string TFMmain::settingsPath() const { return settingsPathFor(executablePath_); }

void TFMmain::showTexts()
{
    // A field that already holds its text is left alone and raises no change.
    for (int row = 0; row < kRows; ++row) {
        // Stored texts are converted with fromCp1252 for display, and with toCp1252 on the way
        // back in TakeTexts().
        const QString text = fromCp1252(state_.messages[size_t(row)].text);
        if (edits_[row]->text() != text)
            edits_[row]->setText(text);
    }
}

void TFMmain::TakeTexts()
{
    for (int row = 0; row < kRows; ++row)
        state_.messages[size_t(row)].text = toCp1252(edits_[row]->text());
}

bool TFMmain::LoadSettings()
{
    state_.messages = loadSettings(settingsPath());
    showTexts();
    // True whatever the load did.
    return true;
}

bool TFMmain::SaveSettings()
{
    // The fields' texts are copied into the messages first, so what was typed is what gets saved.
    TakeTexts();
    return saveSettings(settingsPath(), state_.messages);
}

void TFMmain::showEvent(QShowEvent* event)
{
    // A window coming back from minimised is no new show.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TFMmain::FormShow()
{
    // The first show depends on the platform version text: "6.1" resets PollTicks and calls
    // SetHints and Edit0Click, "6.2" calls nrDeviceBox1Change, and any other value does nothing.
    if (state_.OsVersion == "6.1") {
        PollTicks = 0;
        SetHints();
        Edit0Click();
    } else if (state_.OsVersion == "6.2") {
        nrDeviceBox1Change();
    }
}

void TFMmain::closeEvent(QCloseEvent* event)
{
    // Settings are saved on every close, and the close is accepted whatever SaveSettings returns.
    FormClose();
    event->accept();
}

void TFMmain::FormClose() { SaveSettings(); }

}  // namespace ravokit
