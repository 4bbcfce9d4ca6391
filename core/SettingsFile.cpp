/*
 * Maps the message set onto an INI file with sections message0 to message2, each with keys text,
 * font, showmode and speed. loadSettings reads each key through IniDocument and falls back to that
 * key's default on any miss or parse failure. saveSettings reloads the current file, overwrites
 * only those twelve keys and replaces the file whole. parseSettingsInteger holds the integer rules
 * the reads use.
 */
#include "core/SettingsFile.h"

#include "core/FileIo.h"
#include "core/IniDocument.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>

#include <unistd.h>

namespace ravokit {
namespace {

constexpr std::array<const char*, kSlotCount> kSections = {"message0", "message1", "message2"};
constexpr std::array<const char*, kSlotCount> kDefaultTexts = {"Welcome!", "Morvane Ravokit", ""};
constexpr std::int32_t kDefaultFont = 0;
constexpr std::int32_t kDefaultShowMode = 0;
constexpr std::int32_t kDefaultSpeed = 1;

std::int32_t readInteger(const IniDocument& ini, const char* section, const char* key, std::int32_t fallback)
{
    const auto text = ini.value(section, key);
    if (!text)
        return fallback;
    // The value is cut to kMaxStoredTextLength before trimming, so " 7 " reads 7 while "7x" takes
    // the fallback.
    std::string_view value = std::string_view(*text).substr(0, kMaxStoredTextLength);
    // Blanks around a number are forgiven: hand-edited files often have them.
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    return parseSettingsInteger(value).value_or(fallback);
}

// Drops CR and LF bytes, because IniDocument::setValue must not be given a line break.
std::string storableText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

}  // namespace

std::string settingsPathFor(const std::string& executablePath)
{
    const size_t slash = executablePath.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = executablePath.rfind('.');
    // Examples: "/opt/app/ravo.exe" gives "/opt/app/ravo.ini". "/opt/my.dir/ravo" has its last dot
    // before the name and gives "/opt/my.dir/ravo.ini". A name ".rc" gives ".rc.ini".
    if (dot == std::string::npos || dot <= nameStart)
        return executablePath + ".ini";
    return executablePath.substr(0, dot) + ".ini";
}

MessageSet defaultMessageSet()
{
    MessageSet set;
    for (int n = 0; n < kSlotCount; ++n) {
        set[n].text = kDefaultTexts[n];
        set[n].font = kDefaultFont;
        set[n].showmode = kDefaultShowMode;
        set[n].speed = kDefaultSpeed;
    }
    return set;
}

std::optional<std::int32_t> parseSettingsInteger(std::string_view text)
{
    // Exactly "0x" is too short for this branch and then fails the decimal parse, which stops at
    // the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Up to eight hex digits; the 32 bits are taken as a signed value, so
        // "0xFFFFFFFF" reads as -1.
        const std::string_view digits = text.substr(2);
        std::uint32_t value = 0;
        // from_chars reports out of range beyond 32 bits, so more than eight significant hex
        // digits give nothing.
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (ec != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // from_chars itself accepts a leading minus for signed types, so a second sign, as in "--5",
    // has to be refused here.
    if (digits.empty() || digits[0] == '+' || digits[0] == '-')
        return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    if (negative)
        value = -value;
    // Parsing into 64 bits lets "-2147483648" reach INT32_MIN while "2147483648" gives nothing.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

MessageSet loadSettings(const std::string& path)
{
    // On a read failure this stays an empty document, so every value() below misses and each key
    // takes its default.
    IniDocument ini;
    try {
        const std::vector<std::uint8_t> bytes = readFile(path);
        ini = IniDocument(std::string(bytes.begin(), bytes.end()));
    } catch (const FileError&) {
        // A missing or unreadable file gives every default.
    }

    MessageSet set;
    for (int n = 0; n < kSlotCount; ++n) {
        auto text = ini.value(kSections[n], "text");
        set[n].text = text ? text->substr(0, kMaxStoredTextLength) : kDefaultTexts[n];
    }
    for (int n = 0; n < kSlotCount; ++n)
        set[n].font = readInteger(ini, kSections[n], "font", kDefaultFont);
    for (int n = 0; n < kSlotCount; ++n)
        set[n].showmode = readInteger(ini, kSections[n], "showmode", kDefaultShowMode);
    for (int n = 0; n < kSlotCount; ++n)
        set[n].speed = readInteger(ini, kSections[n], "speed", kDefaultSpeed);
    return set;
}

bool saveSettings(const std::string& path, const MessageSet& messages)
{
    // The file is replaced by a rename, which only the folder's permissions
    // govern: a file the user made read-only must refuse the save itself.
    if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT)
        return false;

    IniDocument ini;
    try {
        const std::vector<std::uint8_t> bytes = readFile(path);
        ini = IniDocument(std::string(bytes.begin(), bytes.end()));
    } catch (const FileError& e) {
        // No file yet: start a new one. A file that exists but cannot be read
        // is left alone rather than replaced by twelve keys.
        if (e.error() != ENOENT)
            return false;
    }

    // On a new file, setValue appends each key after the section's last line, so the loop order
    // here becomes the key order. The first loop also creates the sections in the order message0
    // to message2. Integers go out through to_string, so a hex value read in is written back in
    // decimal.
    for (int n = 0; n < kSlotCount; ++n)
        ini.setValue(kSections[n], "text", storableText(messages[n].text));
    for (int n = 0; n < kSlotCount; ++n)
        ini.setValue(kSections[n], "speed", std::to_string(messages[n].speed));
    for (int n = 0; n < kSlotCount; ++n)
        ini.setValue(kSections[n], "showmode", std::to_string(messages[n].showmode));
    for (int n = 0; n < kSlotCount; ++n)
        ini.setValue(kSections[n], "font", std::to_string(messages[n].font));

    try {
        replaceFileAtomically(path, ini.text());
    } catch (const FileError&) {
        return false;
    }
    return true;
}

}  // namespace ravokit
