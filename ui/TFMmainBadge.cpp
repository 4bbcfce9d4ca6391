// The badge link: discovery (timer, device panel, device changes) and saving
// the messages to the badge.
#include "ui/TFMmain.h"

#include "core/Reports.h"
#include "core/UploadImage.h"
#include "device/BadgeDiscovery.h"
#include "device/HidapiDevice.h"
#include "ui/HotplugNotifier.h"
#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"
#include "ui/ProgramState.h"
#include "ui/RavokitApplication.h"
#include "ui/SendStatus.h"
#include "ui/SendWorker.h"
#include "ui/UiText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

namespace ravokit {

namespace {

// Normal pictures of the save-to-badge button in sePngImageList185x40.
constexpr int kSaveToBadgeNormal = 4;
constexpr int kSaveToBadgeInvalid = 7;

}  // namespace

void TFMmain::startBadgeLink(HidDevice* hid)
{
    if (!hid) {
        ownHid_ = std::make_unique<HidapiDevice>();
        hid = ownHid_.get();
    }
    nrHid1 = hid;
    sendWorker_ = std::make_unique<SendWorker>(*nrHid1);

    // Under the save-to-badge button, over the panel's empty strip below the
    // LED surface; not part of the panel, so it stays readable while the
    // panel is disabled during a send.
    sendStatus = new SendStatus(PYNew->parentWidget());
    sendStatus->setObjectName(QStringLiteral("sendStatus"));
    sendStatus->setGeometry(220, 141, 668, 17);
    sendStatus->raise();

    discovery_ = std::make_unique<BadgeDiscovery>(*nrHid1, state_.OsVersion, [this](bool enabled) {
        if (enabled)
            Timer1->start();
        else
            Timer1->stop();
    });
    // Enumerate first, then listen.
    nrHid1->update();
    reloadDeviceBox();
    hotplug_ = new HotplugNotifier(this);
    connect(hotplug_, &HotplugNotifier::deviceChanged, this, &TFMmain::DeviceChange);
    discovery_->windowBuilt();
}

bool TFMmain::sendingToBadge() const { return sendWorker_->busy(); }

void TFMmain::setUploadSleeper(UploadSender::Sleeper sleep) { sendWorker_->setSleeper(std::move(sleep)); }

void TFMmain::showDiscoveryState()
{
    BadgeFound = discovery_->found();
    PollTicks = discovery_->pollTicks();
    SearchBusy = discovery_->searchBusy();
    EUSBName->setText(BadgeFound ? QString::fromStdString(discovery_->name()) : QStringLiteral("Not found!"));
    sePngXButtonDownLoad->setEnabled(BadgeFound);
    sePngXButtonDownLoad->setNormalImage(BadgeFound ? kSaveToBadgeNormal : kSaveToBadgeInvalid);
    reloadDeviceBox();
}

void TFMmain::reloadDeviceBox()
{
    QStringList names;
    for (int i = 0; i < nrHid1->deviceCount(); ++i)
        names << QString::fromStdString(nrHid1->deviceName(i));
    const QSignalBlocker quiet(nrDeviceBox1);
    QStringList shown;
    for (int i = 0; i < nrDeviceBox1->count(); ++i)
        shown << nrDeviceBox1->itemText(i);
    if (shown != names) {
        nrDeviceBox1->clear();
        nrDeviceBox1->addItems(names);
    }
    nrDeviceBox1->setCurrentIndex(nrHid1->deviceIndex());
}

// The user chose a device in the box: it becomes the selected device first.
void TFMmain::nrDeviceBox1Select(int index)
{
    if (sendingToBadge())
        return;  // the box is disabled then; the device takes no call
    nrHid1->setDeviceIndex(index);
    reloadDeviceBox();
    nrDeviceBox1Change();
}

// While reports are sent, the device belongs to the sending thread and a
// search would close it: discovery's events wait, each kind once, until the
// send has finished, as they waited in the message queue before.
bool TFMmain::heldWhileSending(void (TFMmain::*handler)())
{
    if (!sendingToBadge())
        return false;
    if (std::find(heldHandlers_.begin(), heldHandlers_.end(), handler) == heldHandlers_.end())
        heldHandlers_.push_back(handler);
    return true;
}

void TFMmain::Timer1Timer()
{
    if (discovery_->strategy() != DiscoveryStrategy::Polled)
        return;
    if (heldWhileSending(&TFMmain::Timer1Timer))
        return;
    discovery_->timerTick();
    showDiscoveryState();
    QCoreApplication::processEvents();
}

void TFMmain::BSaveClick()
{
    if (heldWhileSending(&TFMmain::BSaveClick))
        return;
    discovery_->saveClicked();
    showDiscoveryState();
}

void TFMmain::nrDeviceBox1Change()
{
    if (heldWhileSending(&TFMmain::nrDeviceBox1Change))
        return;
    discovery_->deviceBoxChanged();
    showDiscoveryState();
}

void TFMmain::DeviceChange()
{
    if (heldWhileSending(&TFMmain::DeviceChange))
        return;
    discovery_->deviceChanged();
    showDiscoveryState();
}

void TFMmain::SaveToBadge()
{
    if (sendingToBadge())
        return;
    sendStatus->clear();

    // The text fields are the source of the texts. A file error ends the save
    // here, before any report, and reaches the user with its own message.
    std::array<std::string, kSlotCount> texts;
    for (int row = 0; row < kRows; ++row)
        texts[size_t(row)] = toCp1252(edits_[row]->text());
    const auto brightness =
        static_cast<std::uint8_t>(std::clamp(CBBrightness->currentIndex(), 0, kBrightnessLevels - 1));
    std::vector<Report> reports;
    try {
        reports = frameReports(
            writeUploadFiles(texts, state_.messages, state_.AppDir + "Fonts/", state_.AppDir, brightness));
    } catch (const std::exception& error) {
        RavokitApplication::showHandlerError(QString::fromLocal8Bit(error.what()));
        return;
    }

    const std::size_t total = reports.size();
    blockInputWhileSending(true);
    sendStatus->showSending(0, total);
    sendWorker_->start(
        std::move(reports), this, [this](std::size_t done, std::size_t all) { sendStatus->showSending(done, all); },
        [this](const UploadResult& result) { sendFinished(result); });
}

void TFMmain::blockInputWhileSending(bool block)
{
    // Disabling the parents leaves each child's own enabled state alone, so
    // the save button comes back as discovery left it.
    if (block)
        focusBeforeSend_ = QApplication::focusWidget();
    PYNew->setEnabled(!block);
    PanelDevice->setEnabled(!block);
    if (!block && focusBeforeSend_ && focusBeforeSend_->isEnabled())
        focusBeforeSend_->setFocus();
}

void TFMmain::sendFinished(const UploadResult& result)
{
    blockInputWhileSending(false);
    if (result.ok()) {
        sendStatus->showSaved();
    } else {
        sendStatus->showFailed(tr("Sending to the badge failed at report %1 of %2: %3")
                                   .arg(result.firstFailedReport + 1)
                                   .arg(result.total)
                                   .arg(QString::fromStdString(result.firstFailure)));
    }
    for (auto handler : std::exchange(heldHandlers_, {}))
        (this->*handler)();
}

}  // namespace ravokit
