#pragma once

#include <QApplication>

#include <functional>

namespace ravokit {

/// The application object. It is the one place where an error that escapes
/// an event handler is shown to the user, with the error's own message;
/// the program then goes on.
class RavokitApplication : public QApplication {
    Q_OBJECT
public:
    /// The application title the task bar shows.
    static constexpr const char* kTitle = "Pelnora";

    RavokitApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    /// Shows an error in the standard error display: a critical message box
    /// captioned with the application title.
    static void showError(const QString& message);

    /// Shows an error the way an escaped one is shown, for a handler that
    /// catches its error instead of letting it unwind through the toolkit
    /// (a click's error would unwind through Qt's mouse handling, which
    /// skips its own clean-up on the way).
    static void showHandlerError(const QString& message);

    /// Replaces how escaped errors are shown (tests record them instead).
    void setErrorDisplay(std::function<void(const QString&)> display) { display_ = std::move(display); }

private:
    std::function<void(const QString&)> display_ = showError;
};

}  // namespace ravokit
