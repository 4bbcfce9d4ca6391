#pragma once

#include "core/LedIcons.h"
#include "core/MessageSet.h"
#include "device/UploadSender.h"
#include "ui/HostInfo.h"
#include "ui/ImageList.h"
#include "ui/PlayerHooks.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace ravokit {

class BadgeDiscovery;
class ClickArea;
class HidDevice;
class HotplugNotifier;
class ImageButton;
class MessageEdit;
class PictureBox;
class PlayWait;
class SendStatus;
class SendWorker;
class TFMhelp;
class TForm1;
struct ProgramState;

/// The main window: three editor rows with their choice buttons and icon
/// palettes, the LED preview surface, the preview and save-to-badge buttons,
/// help and logo, and the device panel below the client area.
///
/// Its handlers and operations spread over several files by concern:
/// TFMmain.cpp (construction, look, show, close, settings), TFMmainEditor.cpp
/// (rows and choices), TFMmainPalette.cpp (icon palettes), TFMmainLed.cpp
/// (LED preview surface and live rendering), TFMmainActions.cpp (help, logo,
/// preview, save and the device panel).
class TFMmain : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 901;
    static constexpr int kClientHeight = 676;
    static constexpr int kRows = kSlotCount;
    static constexpr int kChoiceColumns = 9;
    static constexpr int kIconsPerPage = 6;
    static constexpr int kIconPages = 4;
    /// The maker's web site, opened by the logo button.
    static constexpr const char* kMakerWebAddress = "https://ravokit.example";

    /// Builds the main window on the program-wide state. `host` gives the
    /// executable's path (AppDir follows from it), the platform version text
    /// and the data folder (DataDir), which holds the settings file and the
    /// files of a save. `hid` is the HID device component the badge is found
    /// and written through; the caller owns it and keeps it alive while the
    /// window lives. Without one the window makes and owns a hidapi device.
    explicit TFMmain(ProgramState& state, const HostInfo& host = HostInfo::current(), QWidget* parent = nullptr,
                     HidDevice* hid = nullptr);
    ~TFMmain() override;

    /// The help window the help button shows (created after this window).
    void setHelpWindow(TFMhelp* help) { help_ = help; }

    // Image lists of the buttons.
    ImageList sePngImageList50x50;
    ImageList sePngImageList185x40;
    ImageList sePngImageList64x64;
    ImageList sePngImageList16x16;

    // Controls, named as in the form.
    QScrollArea* scrollArea;
    QWidget* PYNew;
    PictureBox* Image1;
    ImageButton* sePngXButton35;  // logo
    ImageButton* sePngXButton34;  // help
    ClickArea* PLED;
    PictureBox* ImageBlack;
    PictureBox* LEDDisplay;
    PictureBox* ImageDiaplay;
    PictureBox* LEDBorder;
    ImageButton* sePngXButton36;  // preview
    ImageButton* sePngXButtonDownLoad;
    ImageButton *sePngXButton1Font0, *sePngXButton1Font1, *sePngXButton1Font2;
    ImageButton *sePngXButton1Mode0, *sePngXButton1Mode1, *sePngXButton1Mode2;
    ImageButton *sePngXButton1Speed0, *sePngXButton1Speed1, *sePngXButton1Speed2;
    ImageButton *sePngXButton2Font0, *sePngXButton2Font1, *sePngXButton2Font2;
    ImageButton *sePngXButton2Mode0, *sePngXButton2Mode1, *sePngXButton2Mode2;
    ImageButton *sePngXButton2Speed0, *sePngXButton2Speed1, *sePngXButton2Speed2;
    ImageButton *sePngXButton3Font0, *sePngXButton3Font1, *sePngXButton3Font2;
    ImageButton *sePngXButton3Mode0, *sePngXButton3Mode1, *sePngXButton3Mode2;
    ImageButton *sePngXButton3Speed0, *sePngXButton3Speed1, *sePngXButton3Speed2;
    ClickArea *ImgM0select, *ImgM1select, *ImgM2select;
    MessageEdit *Edit0, *Edit1, *Edit2;
    QWidget *PanelImage1, *PanelImage2, *PanelImage3;
    ImageButton *sePngXButton28, *sePngXButton29;  // row 0 page arrows
    ImageButton *sePngXButton30, *sePngXButton31;  // row 1
    ImageButton *sePngXButton32, *sePngXButton33;  // row 2
    QWidget* PanelDevice;
    QLabel* Label8;
    QComboBox* CBBrightness;
    QLabel* Label9;
    QLineEdit* EUSBName;
    QPushButton* BSave;
    QPushButton* BDownload;
    QComboBox* nrDeviceBox1;
    QTimer* Timer1;

    // Fields.
    bool BadgeFound = false;
    QImage DotGrid;
    int DotSize = 0;
    int CurrentSlot = 0;
    std::array<int, kRows> IconPage{};
    bool SearchBusy = false;
    std::int32_t PollTicks = 0;
    PictureBox* HoverIcon = nullptr;
    PictureBox* LastIcon = nullptr;

    /// Row r's controls by position: the choice buttons by column (Font0 to
    /// Font2, Mode0 to Mode2, Speed0 to Speed2), the text field, the overlay,
    /// the palette panel with its icons and arrows.
    ImageButton* choiceButton(int row, int column) const { return choiceButtons_[row][column]; }
    MessageEdit* edit(int row) const { return edits_[row]; }
    ClickArea* rowOverlay(int row) const { return overlays_[row]; }
    QWidget* palettePanel(int row) const { return palettePanels_[row]; }
    PictureBox* paletteIcon(int row, int icon) const { return paletteIcons_[row][icon]; }
    ImageButton* pageArrow(int row, bool right) const { return pageArrows_[row][right ? 1 : 0]; }

    // Settings file.
    bool LoadSettings();
    bool SaveSettings();
    void TakeTexts();

    // Editor rows.
    void ShowSlot(int row);
    void ShowFontChoice(int row);
    void ShowModeChoice(int row);
    void ShowSpeedChoice(int row);
    void SetHints();

    // Icon palettes.
    void CopyIconPictures();
    void ShowIconPage(const QString& prefix, int first, QWidget* panel, int last);

    // LED preview surface and live rendering.
    void MakeDotGrid(QImage& target, QColor colour, int cellSize, int rows, int columns);
    void CenterLedImages();
    void ShowCurrentRow();

    // Preview and save to badge.
    void PreviewAllRows();
    void SaveToBadge();

public slots:
    void FormShow();
    void FormClose();
    void Edit0Click();
    void Edit1Click();
    void Edit2Click();
    void Edit0Change();
    void ImgM0selectClick();
    void ImgM1selectClick();
    void ImgM2selectClick();
    void sePngXButton1Font0Click();
    void sePngXButton1Font1Click();
    void sePngXButton1Font2Click();
    void sePngXButton1Mode0Click();
    void sePngXButton1Mode1Click();
    void sePngXButton1Mode2Click();
    void sePngXButton1Speed0Click();
    void sePngXButton1Speed1Click();
    void sePngXButton1Speed2Click();
    void Image00Click(QObject* Sender);
    void Image00MouseMove(QObject* Sender);
    void act_m1ico_page_leftExecute();
    void act_m1ico_page_rightExecute();
    void act_m2ico_page_leftExecute();
    void act_m2ico_page_rightExecute();
    void act_m3ico_page_leftExecute();
    void act_m3ico_page_rightExecute();
    void sePngXButton35Click();
    void sePngXButton34Click();
    void act_previewExecute();
    void PLEDClick();
    void sePngXButtonDownLoadClick();
    // Badge link (TFMmainBadge.cpp).
    virtual void Timer1Timer();
    virtual void BSaveClick();
    virtual void nrDeviceBox1Change();
    /// A HID device was attached or removed (the hotplug monitor's events).
    virtual void DeviceChange();

public:
    /// The HID device component (`nrHid1`); see the constructor for its owner.
    HidDevice* nrHid1 = nullptr;
    /// Under the save-to-badge button: progress and outcome of the last save.
    SendStatus* sendStatus = nullptr;
    /// Reports are being sent; the editor and the buttons take no input.
    bool sendingToBadge() const;
    /// The pauses between reports; tests and benchmarks pass their own.
    void setUploadSleeper(UploadSender::Sleeper sleep);

private:
    void startBadgeLink(HidDevice* hid);
    void showDiscoveryState();
    void reloadDeviceBox();
    void nrDeviceBox1Select(int index);
    bool heldWhileSending(void (TFMmain::*handler)());
    void blockInputWhileSending(bool block);
    void showFontProblem(std::int32_t fontValue, const std::string& why);
    void sendFinished(const UploadResult& result);

    std::unique_ptr<HidDevice> ownHid_;  // only when none was handed in
    std::unique_ptr<BadgeDiscovery> discovery_;
    std::unique_ptr<SendWorker> sendWorker_;  // after the device: it ends first
    HotplugNotifier* hotplug_ = nullptr;
    std::vector<void (TFMmain::*)()> heldHandlers_;
    QPointer<QWidget> focusBeforeSend_;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void buildLedSurface();
    void buildRows();
    void buildPalettes();
    void buildDevicePanel();
    void showTexts();
    void selectRow(int row);
    void chooseValue(int column);
    void showChoice(int row, int field);
    void turnPage(int row, int step);
    std::string settingsPath() const;

    ProgramState& state_;
    std::string executablePath_;
    TFMhelp* help_ = nullptr;
    std::array<std::array<ImageButton*, kChoiceColumns>, kRows> choiceButtons_{};
    std::array<MessageEdit*, kRows> edits_{};
    std::array<ClickArea*, kRows> overlays_{};
    std::array<QWidget*, kRows> palettePanels_{};
    std::array<std::array<PictureBox*, kIconCount>, kRows> paletteIcons_{};
    std::array<std::array<ImageButton*, 2>, kRows> pageArrows_{};

    // Preview player (TFMmainPreview.cpp).
public:
    /// The overlay laid over this window while a message plays; a child of
    /// this window, created after it.
    void setOverlay(TForm1* overlay);
    void PreviewCurrentRow();
    TForm1* Form1 = nullptr;
    /// How long the player's waits last, and observers of it, for tests and
    /// the timing bench.
    PlayerHooks previewHooks;

private:
    void wakePreviewWait();
    void stopPreviewPlayers();
    PlayWait* previewWait_ = nullptr;
    bool previewing_ = false;
};

}  // namespace ravokit
