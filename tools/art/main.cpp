// ravokit-artgen: draws every picture of Ravokit into a folder.
//
//   ravokit-artgen OUTPUT_DIR            the pictures and pictures.qrc
//   ravokit-artgen --mock FILE.png       a mock of the main window, for review

#include "ArtStyle.h"
#include "BackgroundPicture.h"
#include "ButtonArt.h"
#include "HelpPicture.h"
#include "LedArt.h"
#include "MockWindow.h"
#include "PictureSet.h"
#include "RavokitMark.h"

#include <QGuiApplication>
#include <cstdio>
#include <exception>

namespace {

// Builds the pictures in the order their names will appear in pictures.qrc. add throws on a null
// image or a repeated name, so a bad set stops the run before anything is written.
artgen::PictureSet makePictures()
{
    using namespace artgen;
    PictureSet set;
    set.add(QStringLiteral("background"), BackgroundPicture::render());
    ButtonArt::addChoiceButtons(set);
    ButtonArt::addWideButtons(set);
    ButtonArt::addSquareButtons(set);
    ButtonArt::addPageArrows(set);
    for (int n = 0; n < LedArt::kIconCount; ++n)
        set.add(QStringLiteral("icon_%1").arg(n, 2, 10, QLatin1Char('0')), LedArt::paletteIcon(n));
    set.add(QStringLiteral("bezel"), LedArt::bezel());
    set.add(QStringLiteral("bezel_alpha"), LedArt::bezelWithAlpha());
    set.add(QStringLiteral("black"), LedArt::black());
    set.add(QStringLiteral("help"), HelpPicture::render());
    // Each size is drawn fresh at its own pixel size by appIcon.
    set.add(QStringLiteral("ravokit"), RavokitMark::appIcon(256));
    set.add(QStringLiteral("ravokit_48"), RavokitMark::appIcon(48));
    return set;
}

int usage()
{
    std::fprintf(stderr, "usage: ravokit-artgen OUTPUT_DIR\n       ravokit-artgen --mock FILE.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is read when QGuiApplication is constructed, so it has to be set
    // before this line.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        artgen::style::loadFonts();
        // A single argument not starting with '-' names the output folder. Any other argument
        // list, including an unknown option, goes to usage and exit code 2.
        if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-'))) {
            makePictures().writeAll(args[0]);
            return 0;
        }
        if (args.size() == 2 && args[0] == QLatin1String("--mock")) {
            // The mock builds the whole set in memory but saves only the composed window image,
            // not the pictures.
            const QImage mock = artgen::MockWindow::render(makePictures());
            if (!mock.save(args[1], "png")) {
                std::fprintf(stderr, "ravokit-artgen: cannot write %s\n", qPrintable(args[1]));
                return 1;
            }
            return 0;
        }
        return usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravokit-artgen: %s\n", e.what());
        return 1;
    }
}
