// ravokit-fontgen: makes a badge font file (.hft) from its recipe.
//
//   ravokit-fontgen RECIPE.txt OUTPUT.hft [--print]
//
// --print also writes every glyph as text, for reviewing a font by eye.

#include "FontBuilder.h"
#include "FontRecipe.h"
#include "PngFile.h"
#include "SourceFont.h"

#include "core/Cp1252.h"

#include <cstdio>
#include <cstring>
#include <exception>

using namespace ravokit;
using namespace ravokit::fonts;

namespace {

void printFont(const HftFont& font)
{
    // Codes below 32 are skipped, and so are codes isPrintable rejects. Each glyph prints as a
    // line with its code point, the character in UTF-8 and its width, then one row of '#' and '.'
    // for each font row.
    for (int c = 32; c < 256; ++c) {
        const auto code = static_cast<unsigned char>(c);
        const Glyph& g = font.glyph(code);
        if (!isPrintable(code))
            continue;
        std::printf("U+%04X %s width %d\n", unsigned(cp1252ToUnicode(code)),
                    cp1252ToUtf8(std::string(1, char(code))).c_str(), g.width);
        for (int r = 0; r < font.height(); ++r) {
            for (int col = 0; col < g.width; ++col)
                std::putchar(g.pixel(col, r) ? '#' : '.');
            std::putchar('\n');
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // --print is accepted only as the third argument; any other argument count, or a different
    // fourth word, prints the usage and exits with 2.
    const bool print = argc == 4 && std::strcmp(argv[3], "--print") == 0;
    if (argc != 3 && !print) {
        std::fprintf(stderr, "usage: %s RECIPE.txt OUTPUT.hft [--print]\n", argv[0]);
        return 2;
    }
    try {
        // The steps run in order: recipe, its source font, the built font, then the file. The file
        // is written before anything is printed, so the glyph listing appears only after a
        // successful write.
        const FontRecipe recipe = FontRecipe::load(argv[1]);
        const SourceFont source(recipe.source);
        const HftFont font = buildFont(recipe, source);
        writeFileBytes(argv[2], font.toFileBytes());
        if (print)
            printFont(font);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravokit-fontgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
