/*
 * Converts between Windows-1252 bytes and QString one character at a time through the core tables.
 * Each byte becomes one QChar. Encoding goes by code point, so a surrogate pair counts as one
 * character.
 */
#include "ui/UiText.h"

#include "core/Cp1252.h"

#include <QList>

namespace ravokit {

QString fromCp1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        text += QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<unsigned char>(c))));
    return text;
}

std::string toCp1252(const QString& text)
{
    std::string bytes;
    for (char32_t cp : text.toUcs4()) {
        const auto byte = unicodeToCp1252(cp);
        // Any character with no byte in the set becomes "?".
        bytes += byte ? static_cast<char>(*byte) : '?';
    }
    return bytes;
}

bool fitsCp1252(const QString& text)
{
    for (char32_t cp : text.toUcs4()) {
        if (!unicodeToCp1252(cp))
            return false;
    }
    return true;
}

}  // namespace ravokit
