/*
 * Implements the render and image commands. render reads options and one TEXT, converts the UTF-8
 * TEXT to Windows-1252, and rejects malformed input or a character outside that set. It then
 * rasterises the text with the chosen font, writes the packed bitmap to --out, and prints '#'/'.'
 * rows when asked or when there is no --out. image reads the shared upload options, warns about
 * each used slot whose font will not load, then composes the upload from the settings file and
 * writes it. Bad arguments throw UsageError, while an unreadable font only warns and renders
 * blank.
 */
#include "cli/Cli.h"

#include "core/Cp1252.h"
#include "core/FileIo.h"
#include "core/FontFile.h"
#include "core/Rasteriser.h"
#include "core/SettingsFile.h"
#include "core/UploadImage.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <ostream>

namespace ravokit::cli {
namespace {

std::int32_t parseFont(const std::string& name)
{
    // Each label is lowercased and compared with the name exactly as given, so the name must be
    // typed in lowercase; the matching label's index is the font value.
    for (size_t i = 0; i < kFontLabels.size(); ++i) {
        std::string label = kFontLabels[i];
        for (char& c : label)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == label)
            return static_cast<std::int32_t>(i);
    }
    throw UsageError("font must be big, normal or small, not \"" + name + "\"");
}

std::string describeCodePoint(char32_t cp)
{
    char buffer[16];
    // "%04X" pads to at least four digits: 0xE9 gives "U+00E9" and 0x1F600 gives "U+1F600", well
    // within 16 bytes.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

// A font that could not be read renders as blank text; say so rather than
// print an empty picture without a word.
void checkFont(const std::string& fontsDir, std::int32_t font, std::ostream& err)
{
    std::vector<std::uint8_t> bytes;
    std::string why;
    // The font is loaded into a scratch buffer only to learn whether it fails and why; rendering
    // loads it again through loadFontData.
    if (!loadFont(fontsDir + fontFileName(font), bytes, &why))
        err << "ravokit-cli: warning: " << why << "; text renders blank\n";
}

}  // namespace

int renderCommand(CommandContext& ctx)
{
    std::int32_t font = 0;
    std::string fontsDir = ctx.appDir + "Fonts/";
    std::optional<std::string> outFile;
    bool ascii = false;
    std::optional<std::string> text;

    ArgumentReader args(ctx.args);
    while (args.more()) {
        const std::string a = args.next();
        // The size check leaves a lone "-" to be taken as TEXT. "--" takes the next argument as
        // TEXT even when it starts with "-", or an empty TEXT when nothing follows.
        if (a == "--font")
            font = parseFont(args.valueOf(a));
        else if (a == "--fonts")
            fontsDir = withSlash(args.valueOf(a));
        else if (a == "--out")
            outFile = args.valueOf(a);
        else if (a == "--ascii")
            ascii = true;
        else if (a == "--")
            text = args.more() ? args.next() : std::string();
        else if (a.size() > 1 && a[0] == '-')
            throw UsageError("unknown option \"" + a + "\" for render");
        else if (text)
            throw UsageError("render takes one TEXT; quote a text with blanks");
        else
            text = a;
    }
    if (!text)
        throw UsageError("render needs a TEXT");

    // The conversion returns at its first problem, so at most one of invalidUtf8 and bad is set.
    const Cp1252Conversion converted = utf8ToCp1252(*text);
    if (converted.invalidUtf8)
        throw UsageError("TEXT is not valid UTF-8");
    // For example, "€" converts to one byte, but "→" has no byte and is reported as "U+2192".
    if (converted.bad) {
        throw UsageError("the badge cannot show the character \"" + codePointToUtf8(*converted.bad) + "\" (" +
                         describeCodePoint(*converted.bad) + "):" +
                         " it is not in Windows-1252, the badge's character set");
    }

    // The warning comes before rendering, which still goes ahead so the command succeeds with a
    // blank picture.
    checkFont(fontsDir, font, ctx.err);
    const MessageImage image = renderMessage(loadFontData(fontsDir, font), converted.bytes);
    if (outFile)
        writeFile(*outFile, packColumnBitmap(image));
    // Without --out the rows are always printed; with --out only when --ascii is also given.
    if (ascii || !outFile) {
        for (int r = 0; r < MessageImage::kRows; ++r) {
            std::string row;
            for (int c = 0; c < image.width(); ++c)
                row += image.lit(c, r) ? '#' : '.';
            ctx.out << row << '\n';
        }
    }
    return kExitOk;
}

// Shared by the commands that read a settings file; `command` only names the command in error
// messages.
UploadOptions readUploadOptions(const CommandContext& ctx, const std::string& command)
{
    UploadOptions options;
    options.fontsDir = ctx.appDir + "Fonts/";
    ArgumentReader args(ctx.args);
    while (args.more()) {
        const std::string a = args.next();
        if (a == "--fonts")
            options.fontsDir = withSlash(args.valueOf(a));
        else if (a == "--brightness")
            options.brightness = parseBrightness(args.valueOf(a));
        else if (a == "--out")
            options.outFile = args.valueOf(a);
        else if (a.size() > 1 && a[0] == '-')
            throw UsageError("unknown option \"" + a + "\" for " + command);
        else if (options.settings)
            throw UsageError(command + " takes one SETTINGS.ini");
        else
            options.settings = a;
    }
    return options;
}

std::vector<std::uint8_t> composeFromSettings(const UploadOptions& options, std::ostream& err)
{
    // The bytes are discarded; loadSettings reads the same file again.
    readFile(*options.settings);  // throws, naming the file, when it is not there
    const MessageSet slots = loadSettings(*options.settings);
    std::array<std::string, kSlotCount> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i] = slots[i].text;
        // Only slots with text warn, so an unused slot's broken font stays silent.
        if (!texts[i].empty())
            checkFont(options.fontsDir, slots[i].font, err);
    }
    return composeUpload(texts, slots, options.fontsDir, static_cast<std::uint8_t>(options.brightness)).image;
}

int imageCommand(CommandContext& ctx)
{
    const UploadOptions options = readUploadOptions(ctx, "image");
    // Both checks come before any file is read, so incomplete arguments fail without touching the
    // disk.
    if (!options.outFile)
        throw UsageError("image needs --out FILE");
    if (!options.settings)
        throw UsageError("image needs a SETTINGS.ini");
    writeFile(*options.outFile, composeFromSettings(options, ctx.err));
    return kExitOk;
}

}  // namespace ravokit::cli
