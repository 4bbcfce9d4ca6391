// Rendering cost as the editor pays it on every keystroke: load and inflate
// the font file, render, pack. Uses the badge fonts of the build when they
// are there, else a synthetic 10-row font of the same shape.

#include "core/FileIo.h"
#include "core/FontFile.h"
#include "core/Rasteriser.h"
#include "core/UploadImage.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include <zlib.h>

namespace {

using namespace ravokit;

std::string fontsDir()
{
    static const std::string dir = [] {
        const std::string real = RAVOKIT_FONTS_DIR;
        if (std::filesystem::exists(real + kFontFileNames[0]))
            return real;
        // A synthetic Big font: H = 10, C = 10, every glyph 6 columns of
        // alternating bits.
        const std::string tmp = (std::filesystem::temp_directory_path() / "ravokit-bench-fonts/").string();
        std::filesystem::create_directories(tmp);
        const size_t r = 1 + 10 * 2;
        std::vector<std::uint8_t> data(38 + 256 * r, 0);
        data[8] = 10;
        data[9] = 10;
        for (size_t k = 0; k < 224; ++k) {
            data[38 + k * r] = 6;
            for (size_t b = 1; b < r; ++b)
                data[38 + k * r + b] = static_cast<std::uint8_t>(0xA5 + k);
        }
        uLongf size = compressBound(data.size());
        std::vector<std::uint8_t> packed(size);
        compress2(packed.data(), &size, data.data(), data.size(), 9);
        packed.resize(size);
        for (const char* name : kFontFileNames)
            writeFile(tmp + name, packed);
        return tmp;
    }();
    return dir;
}

std::string sampleText(size_t length)
{
    const std::string pattern = "Hello World ^01 Morvane Ravokit 123 ";
    std::string text;
    while (text.size() < length)
        text += pattern;
    text.resize(length);
    return text;
}

void BM_RenderAndPack(benchmark::State& state)
{
    const std::string dir = fontsDir();
    const std::string text = sampleText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        const MessageImage image = renderMessage(loadFontData(dir, 0), text);
        benchmark::DoNotOptimize(packColumnBitmap(image));
    }
}
BENCHMARK(BM_RenderAndPack)->Arg(10)->Arg(128)->Arg(4095)->Unit(benchmark::kMicrosecond);

void BM_UploadImageOfThreeSlots(benchmark::State& state)
{
    const std::string dir = fontsDir();
    const std::string text = sampleText(128);
    MessageSet slots;
    for (int n = 0; n < kSlotCount; ++n)
        slots[size_t(n)] = {text, n, n, 1};
    for (auto _ : state)
        benchmark::DoNotOptimize(composeUpload({text, text, text}, slots, dir, 0));
}
BENCHMARK(BM_UploadImageOfThreeSlots)->Unit(benchmark::kMicrosecond);

}  // namespace
