#include "RandomPreview.h"

#include "UiFixture.h"

#include "ui/ClickArea.h"
#include "ui/ImageButton.h"
#include "ui/ProgramState.h"
#include "ui/TFMmain.h"

#include <QTest>

namespace ravokit::test {

RandomPreview::RandomPreview(TFMmain& window, ProgramState& state, Dice& dice)
    : window_(window), state_(state), dice_(dice)
{
    stopper_.setSingleShot(true);
}

QString RandomPreview::step()
{
    QString what = QStringLiteral("preview");
    QObject::disconnect(&stopper_, nullptr, nullptr, nullptr);
    switch (dice_.below(3)) {
        case 0:
            what += QStringLiteral(", played to the end");
            break;
        case 1: {
            // Wherever it lands: on the overlay while a message plays.
            const QPoint point(dice_.below(window_.width()), dice_.below(window_.height()));
            what += QStringLiteral(", stopped by a click at %1,%2").arg(point.x()).arg(point.y());
            QObject::connect(&stopper_, &QTimer::timeout, &window_, [this, point] { clickAt(&window_, point); });
            break;
        }
        default:
            what += QStringLiteral(", stopped by a click on PLED");
            QObject::connect(&stopper_, &QTimer::timeout, &window_,
                             [this] { QTest::mouseClick(window_.PLED, Qt::LeftButton); });
            break;
    }
    const int delay = dice_.below(20);
    what += QStringLiteral(" after %1 ms").arg(delay);
    stopper_.start(delay);
    QTest::mouseClick(window_.sePngXButton36, Qt::LeftButton);
    // A stop that came too late must not land in a later step.
    stopper_.stop();
    return what;
}

MessageImage RandomPreview::rowImageAfter(const MessageImage& before) const
{
    // Until the player lands, the preview button selects nothing.
    return before;
}

QString RandomPreview::check() const
{
    if (state_.Playing)
        return QStringLiteral("Playing is still set after the preview");
    if (const auto* overlay = window_.findChild<QWidget*>(QStringLiteral("Form1")); overlay && !overlay->isHidden())
        return QStringLiteral("the preview overlay is still shown");
    return {};
}

}  // namespace ravokit::test
