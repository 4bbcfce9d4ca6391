// Ravokit's entry point: the program-wide state, the application object and
// the three windows.
#include "ui/ProgramState.h"
#include "ui/RavokitApplication.h"
#include "ui/TFMhelp.h"
#include "ui/TFMmain.h"
#include "ui/TForm1.h"

#include <exception>

int main(int argc, char** argv)
{
    using namespace ravokit;
    ProgramState state;
    RavokitApplication app(argc, argv);
    try {
        TFMmain FMmain(state);
        // Owned by the main window: the overlay is a child laid over it.
        FMmain.setOverlay(new TForm1(&FMmain, state));
        TFMhelp FMhelp(&FMmain);
        FMmain.setHelpWindow(&FMhelp);
        FMmain.show();
        app.exec();
    } catch (const std::exception& error) {
        RavokitApplication::showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        RavokitApplication::showError(QString());
    }
    return 0;
}
