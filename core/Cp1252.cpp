/*
 * Converts between Windows-1252 bytes and Unicode code points. One 32-entry table covers bytes
 * 0x80 to 0x9F, and every other byte equals its code point, so decoding is a lookup and encoding
 * is a range check plus a linear search of the table. UTF-8 output goes through appendUtf8.
 * utf8ToCp1252 decodes UTF-8 by hand, validating each sequence, and stops at the first malformed
 * sequence or unencodable character, recording which in its result.
 */
#include "core/Cp1252.h"

#include <array>

namespace ravokit {
namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the set equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Picks 1 to 4 bytes by range; 0x20AC takes three: 0xE0|2 = E2, 0x80|(0x82&0x3F) = 82, 0x80|0x2C =
// AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp >= 0x10000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char byte)
{
    // For example, 0x80 gives 0x20AC and 0x81 gives 0x0081.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> unicodeToCp1252(char32_t codePoint)
{
    // Code points 0x80 to 0x9F are not passed through here: U+0080 finds no table entry and fails,
    // while U+0081 sits at index 1 and gives byte 0x81.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (unsigned i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string codePointToUtf8(char32_t codePoint)
{
    std::string out;
    appendUtf8(out, codePoint);
    return out;
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

Cp1252Conversion utf8ToCp1252(std::string_view utf8)
{
    Cp1252Conversion result;
    result.bytes.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            result.invalidUtf8 = true;
            return result;
        }
        // All continuation bytes must exist: a lone "\xC3" has i = 0, extra = 1 and size 1, so it
        // is malformed.
        if (i + extra >= utf8.size() && extra > 0) {
            result.invalidUtf8 = true;
            return result;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80) {
                result.invalidUtf8 = true;
                return result;
            }
            cp = (cp << 6) | (cont & 0x3F);
        }
        // The two-byte case is covered by the lead check; E0 80 80 decodes to 0 with extra = 2 and
        // is overlong. Surrogate halves are also rejected.
        const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            result.invalidUtf8 = true;
            return result;
        }
        const auto byte = unicodeToCp1252(cp);
        if (!byte) {
            // bytes keeps the text converted before the unencodable character.
            result.bad = cp;
            return result;
        }
        result.bytes += static_cast<char>(*byte);
        i += 1 + extra;
    }
    return result;
}

}  // namespace ravokit
