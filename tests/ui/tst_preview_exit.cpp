// The program closed while a message plays: the application quits from inside
// the preview's wait, and the main window is destroyed while its player is
// still blocked in a drawing step that no event loop will run. The program
// must end, cleanly; the test's timeout catches a deadlock.
#include "UiFixture.h"

#include "ui/MessageEdit.h"
#include "ui/RavokitApplication.h"
#include "ui/TForm1.h"

#include <QThread>
#include <QTimer>

#include <cstdio>

using namespace ravokit;

int main(int argc, char** argv)
{
    RavokitApplication app(argc, argv);
    test::AppFolder folder;
    ProgramState state;
    int frames = 0;
    {
        TFMmain FMmain(state, folder.host());
        FMmain.setOverlay(new TForm1(&FMmain, state));
        FMmain.previewHooks.timeScale = 0;
        // The window is closed after the third frame. The quit that follows
        // takes effect once the player has handed over its next drawing step
        // and blocks on it: the UI thread stays busy a moment first.
        FMmain.previewHooks.frameShown = [&](std::uint32_t, const QImage&) {
            if (++frames == 3) {
                QTimer::singleShot(0, &FMmain, [&] {
                    FMmain.close();
                    QThread::msleep(50);
                    QCoreApplication::exit(0);
                });
            }
        };
        FMmain.Edit0->setText(QStringLiteral("abcdefgh"));
        FMmain.Edit1->setText(QStringLiteral("abcdefgh"));
        FMmain.show();
        QTimer::singleShot(0, &FMmain, &TFMmain::act_previewExecute);
        app.exec();
        if (!state.StopAll || FMmain.CurrentSlot != 0) {
            std::fprintf(stderr, "the sequence went on after the application quit\n");
            return 1;
        }
    }
    if (frames < 3 || state.Playing) {
        std::fprintf(stderr, "frames shown %d, playing %d\n", frames, int(state.Playing.load()));
        return 1;
    }
    return 0;
}
