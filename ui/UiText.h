#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace ravokit {

/// The text fields hold Unicode; messages are Windows-1252 bytes. These two
/// convert at that boundary.

/// A Windows-1252 byte string as a QString.
QString fromCp1252(std::string_view bytes);

/// A QString as Windows-1252 bytes; a character the set cannot hold (which
/// the text fields refuse to take) becomes "?".
std::string toCp1252(const QString& text);

/// Whether every character of the text exists in Windows-1252.
bool fitsCp1252(const QString& text);

}  // namespace ravokit
