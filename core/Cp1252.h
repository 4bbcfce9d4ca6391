#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ravokit {

/// Windows-1252, the 8-bit character set of message texts, font records and
/// the settings file. The five codes that Windows-1252 leaves undefined (0x81,
/// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same
/// value, so every byte has a code point and every text survives a round trip.

/// The Unicode code point of one Windows-1252 byte.
char32_t cp1252ToUnicode(unsigned char byte);

/// The Windows-1252 byte of a code point, or nothing when the set lacks it.
std::optional<unsigned char> unicodeToCp1252(char32_t codePoint);

/// The UTF-8 bytes of one code point.
std::string codePointToUtf8(char32_t codePoint);

/// Converts a Windows-1252 byte string to UTF-8.
std::string cp1252ToUtf8(std::string_view bytes);

/// Result of converting UTF-8 to Windows-1252.
struct Cp1252Conversion {
    std::string bytes;            ///< the converted text, complete only when ok()
    std::optional<char32_t> bad;  ///< the first character the set cannot hold
    bool invalidUtf8 = false;     ///< the input was not well-formed UTF-8
    bool ok() const { return !bad && !invalidUtf8; }
};

/// Converts UTF-8 to Windows-1252; stops at the first character that
/// Windows-1252 cannot hold (reported in `bad`) or at malformed UTF-8.
Cp1252Conversion utf8ToCp1252(std::string_view utf8);

}  // namespace ravokit
