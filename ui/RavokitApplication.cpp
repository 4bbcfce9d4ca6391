/*
 * Wraps every event delivery so an error thrown from a handler goes to the replaceable display, a
 * critical box by default. showHandlerError reaches that same display through the running
 * instance, and falls back to the box when the application is of another type.
 */
#include "ui/RavokitApplication.h"

#include <QMessageBox>

#include <exception>

namespace ravokit {

RavokitApplication::RavokitApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("ravokit"));
    setApplicationDisplayName(QString::fromLatin1(kTitle));
}

bool RavokitApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        display_(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        // An error that is not a std::exception carries no message, so an empty text is shown.
        display_(QString());
    }
    // Reached only after a catch; false tells Qt the event was not handled.
    return false;
}

void RavokitApplication::showHandlerError(const QString& message)
{
    if (auto* app = qobject_cast<RavokitApplication*>(QCoreApplication::instance()))
        app->display_(message);
    else
        showError(message);
}

void RavokitApplication::showError(const QString& message)
{
    QMessageBox::critical(activeWindow(), QString::fromLatin1(kTitle), message);
}

}  // namespace ravokit
