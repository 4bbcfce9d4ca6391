// The settings reader and writer on arbitrary file content: reading never
// fails, and whatever was read, or other values, saved into that same file
// read back as saved.

#include "FuzzSupport.h"

#include "core/FileIo.h"
#include "core/SettingsFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ravokit::kMaxStoredTextLength;
using ravokit::kSlotCount;
using ravokit::MessageSet;

// What a save keeps of a set: texts lose their line breaks, and a read cuts
// them to the stored length.
MessageSet asReadBack(MessageSet set)
{
    for (auto& slot : set) {
        std::string text;
        for (char c : slot.text) {
            if (c != '\r' && c != '\n')
                text += c;
        }
        slot.text = text.substr(0, kMaxStoredTextLength);
    }
    return set;
}

bool sameValues(const MessageSet& a, const MessageSet& b)
{
    for (int n = 0; n < kSlotCount; ++n) {
        if (a[n].text != b[n].text || a[n].font != b[n].font || a[n].showmode != b[n].showmode ||
            a[n].speed != b[n].speed)
            return false;
    }
    return true;
}

std::string readText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ravokit::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const ravokit::fuzz::TempDir dir("settings");
    const std::string path = dir.path() + "/ravokit.ini";
    ravokit::writeFile(path, std::vector<std::uint8_t>(data, data + size));

    const MessageSet read = ravokit::loadSettings(path);
    for (const auto& slot : read)
        FUZZ_REQUIRE(slot.text.size() <= kMaxStoredTextLength);

    // Saving what was read keeps every value, and saving it again changes no byte.
    FUZZ_REQUIRE(ravokit::saveSettings(path, read));
    FUZZ_REQUIRE(sameValues(ravokit::loadSettings(path), asReadBack(read)));
    const std::string saved = readText(path);
    FUZZ_REQUIRE(ravokit::saveSettings(path, read));
    FUZZ_REQUIRE(readText(path) == saved);

    // Other values, of other lengths, replace them in place.
    MessageSet changed = read;
    for (int n = 0; n < kSlotCount; ++n) {
        changed[n].text = read[(n + 1) % kSlotCount].text + read[n].text.substr(0, 7);
        changed[n].font = ~read[n].font;
        changed[n].showmode = read[n].showmode ^ 0x40000001;
        changed[n].speed = read[n].speed == 0 ? INT32_MIN : 0;
    }
    changed[0].text += "\r\n[message1]\ntext=injected";  // a line break cannot add keys
    FUZZ_REQUIRE(ravokit::saveSettings(path, changed));
    FUZZ_REQUIRE(sameValues(ravokit::loadSettings(path), asReadBack(changed)));
    return 0;
}
