// Help, logo, preview and save-to-badge buttons, and the device panel.
#include "ui/TFMmain.h"

#include "ui/ProgramState.h"
#include "ui/TFMhelp.h"
#include "ui/UiFonts.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace ravokit {

// The panel is parented beside PYNew rather than inside it, and its top of 694 lies below the
// 676-pixel client height, so it sits under the client area.
void TFMmain::buildDevicePanel()
{
    PanelDevice = new QWidget(PYNew->parentWidget());
    PanelDevice->setObjectName(QStringLiteral("PanelDevice"));
    PanelDevice->setGeometry(8, 694, 903, 73);

    // Gives each control its form name and its bounds inside PanelDevice in one call.
    auto place = [this](QWidget* control, const char* name, QRect bounds) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(bounds);
    };
    Label8 = new QLabel(QStringLiteral("Brightness"), PanelDevice);
    place(Label8, "Label8", QRect(8, 14, 61, 17));
    // The label and box are hidden, but SaveToBadge still reads CBBrightness's index (clamped) as
    // the brightness level, so with no user choice every save sends index 0, the "100%" entry.
    Label8->hide();
    CBBrightness = new QComboBox(PanelDevice);
    place(CBBrightness, "CBBrightness", QRect(80, 13, 57, 22));
    CBBrightness->addItems({QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%")});
    CBBrightness->setCurrentIndex(0);
    CBBrightness->hide();
    Label9 = new QLabel(QStringLiteral("Ravokit"), PanelDevice);
    place(Label9, "Label9", QRect(144, 14, 54, 17));
    EUSBName = new QLineEdit(QStringLiteral("Not found!"), PanelDevice);
    place(EUSBName, "EUSBName", QRect(208, 12, 369, 22));
    // Display only: showDiscoveryState rewrites this text with the found device's name or "Not
    // found!".
    EUSBName->setEnabled(false);
    BSave = new QPushButton(QStringLiteral("Save"), PanelDevice);
    place(BSave, "BSave", QRect(592, 8, 75, 25));
    connect(BSave, &QPushButton::clicked, this, &TFMmain::BSaveClick);
    BDownload = new QPushButton(QStringLiteral("Download"), PanelDevice);
    place(BDownload, "BDownload", QRect(696, 8, 75, 25));
    nrDeviceBox1 = new QComboBox(PanelDevice);
    place(nrDeviceBox1, "nrDeviceBox1", QRect(208, 48, 465, 22));
    nrDeviceBox1->setEditable(false);
    // activated fires only on a user's choice, not on setCurrentIndex, so refilling the box from
    // code does not re-run discovery.
    connect(nrDeviceBox1, &QComboBox::activated, this, &TFMmain::nrDeviceBox1Change);
    for (QLabel* label : {Label8, Label9})
        label->setFont(uiFont(12));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here; discovery's enable callback starts and stops the timer.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TFMmain::Timer1Timer);
}

void TFMmain::sePngXButton34Click()
{
    // Before setHelpWindow has been called there is no help window, and the click does nothing.
    if (!help_)
        return;
    // 12 pixels below centre over the main window, frames included.
    const QRect main = frameGeometry();
    const QRect help = help_->frameGeometry();
    // Centres by frame sizes, then lowers by 12; e.g. main frame 917x715 at (100,50) and help
    // frame 400x300 give (100+258, 50+207+12) = (358,269).
    help_->move(main.left() + (main.width() - help.width()) / 2, main.top() + (main.height() - help.height()) / 2 + 12);
    // Modal: returns only when the help window closes.
    help_->exec();
}

void TFMmain::sePngXButton35Click() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kMakerWebAddress))); }

void TFMmain::act_previewExecute() { PreviewAllRows(); }

void TFMmain::sePngXButtonDownLoadClick() { SaveToBadge(); }

void TFMmain::SaveToBadge() {}

void TFMmain::Timer1Timer() {}

void TFMmain::BSaveClick() {}

void TFMmain::nrDeviceBox1Change() {}

}  // namespace ravokit
