// Writes the seed corpora of the fuzz targets from the test fixtures:
//   make_fuzz_seeds fuzz/corpus
// The files are kept in the repository; run this again after changing it.

#include "FontFixture.h"

#include "core/FileIo.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using ravokit::test::FixtureGlyph;
using ravokit::test::fontBytes;
using ravokit::test::zlibCompress;

// The corpus folder from the command line; main sets it before any seed function builds a path
// from it.
std::filesystem::path root;

// Creates root/target as needed, so each target gets its own folder of seed files.
void seed(const std::string& target, const std::string& name, const Bytes& bytes)
{
    std::filesystem::create_directories(root / target);
    ravokit::writeFile((root / target / name).string(), bytes);
}

// Copies the string byte for byte, so an escape like "\xFC" becomes the single byte 0xFC.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Low `count` bytes of value, least significant first, as FuzzInput::number reads them. For
// example 0x1234 with count 2 gives 0x34, 0x12; anything above those bytes is dropped.
void append(Bytes& out, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The settings target takes the seed as the whole file content, with no framing.
void settingsSeeds()
{
    seed("settings", "empty", {});
    seed("settings", "first-save",
         text("[message0]\ntext=Welcome!\nspeed=1\nshowmode=0\nfont=0\n"
              "[message1]\ntext=Morvane Ravokit\nspeed=1\nshowmode=0\nfont=0\n"
              "[message2]\ntext=\nspeed=1\nshowmode=0\nfont=0\n"));
    seed("settings", "integers",
         text("[message0]\nfont=0X1a\nspeed= 2 \nshowmode=0xFFFFFFFF\n"
              "[message1]\nfont=-2147483648\nspeed=+3\nshowmode=0x-1\n"
              "[message2]\nfont=2147483648\nspeed=1.5\nshowmode=--1\n"));
    seed("settings", "hand-edited-crlf",
         text("; written by hand\r\n[window]\r\nleft=10\r\n\r\n[MESSAGE0]\r\nText=old\r\ncolour=red\r\n"
              "  font = 1\r\n\r\n[message1]\r\n; a comment inside\r\nspeed=2"));
    // The literal is split after "\xDF" because 'e' is a hex digit and would otherwise join the
    // escape.
    seed("settings", "cp1252-and-long",
         text("[message0]\ntext=Gr\xFC\xDF" "e \x80 ^03\r\n[message1]\ntext=" + std::string(2100, 'x') + "\n"));
    seed("settings", "repeated-sections", text("k=1\n[message0]\nk=1\n[MESSAGE0]\ntext=second\n[ message0 ]\nfont=2\n"));
}

// Flags byte, 2-byte length, font bytes, text: the font target's input.
Bytes fontInput(bool zlib, const Bytes& font, const std::string& message)
{
    // The stored bytes must stay under 65536, since only 2 bytes of their length are written.
    const Bytes stored = zlib ? zlibCompress(font) : font;
    Bytes out = {static_cast<std::uint8_t>(zlib ? 1 : 0)};
    append(out, stored.size(), 2);
    out.insert(out.end(), stored.begin(), stored.end());
    out.insert(out.end(), message.begin(), message.end());
    return out;
}

void fontSeeds()
{
    const Bytes block = ravokit::test::blockFont7();
    seed("font", "block7-zlib", fontInput(true, block, "AB^01i"));
    seed("font", "block7-raw", fontInput(false, block, "AiB ^22^7\x08\r^"));
    seed("font", "ten-zlib", fontInput(true, fontBytes(10, 10, {{'A', {8, {{0xFF, 0xC0}, {0x81, 0x40}}}}}), "AAA\xC4"));
    seed("font", "sixteen-raw",
         fontInput(false, fontBytes(16, 16, {{'W', {16, std::vector<std::vector<std::uint8_t>>(16, {0xAA, 0x55})}}}), "WW^10W"));
    // Glyphs of the largest size the byte fields allow, with every row filled, under a printable
    // and a control character.
    const FixtureGlyph wide{255, std::vector<std::vector<std::uint8_t>>(255, std::vector<std::uint8_t>(32, 0xF0))};
    seed("font", "h255-c255-zlib", fontInput(true, fontBytes(255, 255, {{'M', wide}, {0x1F, wide}}), "M\x1F" "M"));
    Bytes header = fontBytes(255, 255, {});
    // Truncated to its first 38 bytes.
    header.resize(38);
    seed("font", "header-only-raw", fontInput(false, header, "header"));
}

// Brightness, then per slot: flags, showmode, speed, 2-byte length, bitmap.
struct SeedSlot {
    bool empty;
    std::int32_t showmode, speed;
    size_t bytes;
    // Sets flag bit 1; the upload target then adds 11 × 65536 bytes beyond `bytes`.
    bool beyond16Bits = false;  // 11 × 65536 bytes more, filled by the target
};

Bytes uploadInput(std::uint8_t brightness, const std::vector<SeedSlot>& slots)
{
    Bytes out = {brightness};
    for (const SeedSlot& s : slots) {
        out.push_back(static_cast<std::uint8_t>((s.empty ? 1 : 0) | (s.beyond16Bits ? 2 : 0)));
        // Cast through uint32 so negative values keep their bit pattern: −1 is written as four
        // 0xFF bytes and read back as −1.
        append(out, static_cast<std::uint32_t>(s.showmode), 4);
        append(out, static_cast<std::uint32_t>(s.speed), 4);
        append(out, s.bytes, 2);
        // A counting pattern 1, 2, …, 255, 0, 1, … that wraps every 256 bytes.
        for (size_t i = 0; i < s.bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(i + 1));
    }
    return out;
}

void uploadSeeds()
{
    // 55 bytes is 5 groups of 11 in the first slot; the other two slots are empty.
    seed("upload", "worked-example", uploadInput(0, {{false, 0, 1, 55}, {true, 2, 2, 0}, {true, 0, 1, 0}}));
    seed("upload", "back-to-back", uploadInput(3, {{false, 2, 0, 22}, {true, 2, 0, 11}, {false, 1, 2, 33}}));
    // Lengths that are not multiples of 11 (25), zero, and 3300 bytes (300 groups), with
    // out-of-range showmode and speed values.
    seed("upload", "odd-lengths", uploadInput(1, {{false, 7, -1, 25}, {false, -1, 2, 0}, {false, 2, 1, 3300}}));
    // 11 + 720896 bytes are 65537 groups, which the 16-bit header field holds as 1.
    seed("upload", "length-wraps", uploadInput(2, {{false, 0, 1, 11, true}, {true, 0, 0, 0}, {true, 0, 0, 0}}));
}

// Arguments are joined with a NUL between them and none after the last, as the cli target splits
// them. For example {"a", "b"} becomes "a\0b"; an empty list gives empty input, which the target
// reads as one empty argument.
Bytes argv(const std::vector<std::string>& args)
{
    Bytes out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            out.push_back(0);
        out.insert(out.end(), args[i].begin(), args[i].end());
    }
    return out;
}

void cliSeeds()
{
    // No argument holds "/" or starts with "..", since the target refuses those inputs. "Fonts"
    // and "s.ini" name what its workspace holds.
    seed("cli", "render-ascii", argv({"render", "--font", "normal", "--ascii", "A^01"}));
    seed("cli", "render-out", argv({"render", "--out", "icon.bin", "^01"}));
    seed("cli", "render-utf8", argv({"render", "--font", "normal", "--out", "a.bin", "\xC3\x84"}));
    seed("cli", "render-not-cp1252", argv({"render", "Snow \xE2\x98\x83"}));
    seed("cli", "render-dashdash", argv({"render", "--font", "small", "--", "--ascii"}));
    seed("cli", "image", argv({"image", "--brightness", "2", "--fonts", "Fonts", "--out", "up.bin", "s.ini"}));
    seed("cli", "image-missing", argv({"image", "--out", "up.bin", "nope.ini"}));
    seed("cli", "image-bad-brightness", argv({"image", "--brightness", "4", "--out", "x.bin", "s.ini"}));
    seed("cli", "help", argv({"--help"}));
    seed("cli", "render-help", argv({"render", "--help"}));
    seed("cli", "unknown", argv({"frobnicate"}));
    seed("cli", "missing-value", argv({"render", "--font"}));
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the corpus folder; otherwise a usage line and exit status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    root = argv[1];
    settingsSeeds();
    fontSeeds();
    uploadSeeds();
    cliSeeds();
    return 0;
}
