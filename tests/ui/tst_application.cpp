// The one place that shows errors escaping an event handler.
#include "ui/RavokitApplication.h"

#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace ravokit;

namespace {

// Throws a standard exception for QEvent::User and a plain int for User + 1; every other event
// gets QObject's normal handling.
class Throwing : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Cannot write /tmp/x/message.bin: Permission denied");
        if (event->type() == QEvent::User + 1)
            throw 42;
        return QObject::event(event);
    }
};

}  // namespace

class tst_Application : public QObject {
    Q_OBJECT
private slots:
    void escapedErrorIsShownAndTheProgramGoesOn_data();
    void escapedErrorIsShownAndTheProgramGoesOn();
    void title();
};

void tst_Application::escapedErrorIsShownAndTheProgramGoesOn_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("a standard exception: its own message") << int(QEvent::User)
                                                           << "Cannot write /tmp/x/message.bin: Permission denied";
    // An exception that is not a std::exception still reaches the display, but with an empty text.
    QTest::newRow("anything else: an empty message") << int(QEvent::User + 1) << QString();
}

void tst_Application::escapedErrorIsShownAndTheProgramGoesOn()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    auto* app = static_cast<RavokitApplication*>(QCoreApplication::instance());
    QStringList shown;
    // Replaces the error display with one that records each text, so the test can count what would
    // have been shown.
    app->setErrorDisplay([&](const QString& text) { shown << text; });

    Throwing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(type)));
    bool later = false;
    // Queued behind the failing event; it only runs if the event loop keeps going after the
    // exception was caught.
    QTimer::singleShot(0, [&] { later = true; });
    QTRY_VERIFY(later);  // events after the failing one are still processed
    // Exactly one display per escaped exception.
    QCOMPARE(shown, QStringList{message});
    app->setErrorDisplay(RavokitApplication::showError);
}

void tst_Application::title() { QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Pelnora")); }

// Creates a RavokitApplication rather than QTEST_MAIN's default, so QCoreApplication::instance()
// can be cast to it and its error handling is the one under test.
int main(int argc, char** argv)
{
    RavokitApplication app(argc, argv);
    tst_Application test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
