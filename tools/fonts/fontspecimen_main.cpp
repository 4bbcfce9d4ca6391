// ravokit-fontspecimen: draws sample texts in the three badge fonts as lit
// LEDs into a PNG picture.
//
//   ravokit-fontspecimen FONTS_DIR OUTPUT.png

#include "LedSheet.h"
#include "PngFile.h"

#include "core/Cp1252.h"
#include "core/FontFile.h"
#include "core/Rasteriser.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

using namespace ravokit;
using namespace ravokit::fonts;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONTS_DIR OUTPUT.png\n", argv[0]);
        return 2;
    }
    struct Face {
        const char* file;
        const char* label;
    };
    // Faces are drawn in this order, each as a label strip followed by the sample strips.
    const Face faces[] = {{"KOVA_10.hft", "Big"}, {"KOVA_07R.hft", "Normal"}, {"KOVA_07.hft", "Small"}};
    // The samples are UTF-8 literals; each is converted to Windows-1252 before it is drawn.
    const char* samples[] = {
        "Welcome!",
        "Morvane Ravokit",
        "Hello World 123",
        "ÄÖÜ äöü ß € @#&?",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "abcdefghijklmnopqrstuvwxyz",
    };
    try {
        LedSheet sheet;
        bool first = true;
        for (const Face& face : faces) {
            // Read and drawn by the program's own font reader and rasteriser,
            // so the picture shows what the badge shows.
            const std::string path = std::string(argv[1]) + "/" + face.file;
            std::vector<std::uint8_t> data;
            // loadFont reports failure through its return value, so it is turned into an exception
            // for the catch below to print.
            if (!loadFont(path, data))
                throw std::runtime_error("cannot load the font " + path);
            const FontData font(std::move(data));
            auto strip = [&](std::string_view text) {
                const MessageImage image = renderMessage(font, text);
                // Copies the rasterised message's columns into the 16-bit LedColumns the sheet
                // paints.
                return LedColumns(image.columns().begin(), image.columns().end());
            };
            // Three black rows separate the faces, with no gap before the first.
            if (!first)
                sheet.addGap(3);
            first = false;
            // The label is passed without conversion, unlike the samples below.
            sheet.addStrip(strip(std::string(face.label) + " " + face.file));
            for (const char* sample : samples) {
                // Only the converted bytes are used from the result.
                const Cp1252Conversion text = utf8ToCp1252(sample);
                // One black row separates each sample from the strip above it.
                sheet.addGap(1);
                sheet.addStrip(strip(text.bytes));
            }
        }
        // Every LED is painted as an 8 × 8 pixel cell.
        writeFileBytes(argv[2], encodePng(sheet.paint(8)));
    } catch (const std::exception& e) {
        // Errors end with status 1, wrong usage with 2 and success with 0.
        std::fprintf(stderr, "ravokit-fontspecimen: %s\n", e.what());
        return 1;
    }
    return 0;
}
