#pragma once

#include "core/MessageSet.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravokit {

/// The longest text a read gives; longer stored texts are cut to this.
inline constexpr size_t kMaxStoredTextLength = 2047;

/// The settings file of an executable: its path with the extension replaced
/// by ".ini", or ".ini" appended when its name has none.
std::string settingsPathFor(const std::string& executablePath);

/// The message set with the defaults of a missing settings file.
MessageSet defaultMessageSet();

/// Reads the twelve values of the message set from a settings file. A missing
/// or unreadable file, section or key gives the key's default: "Welcome!",
/// "Morvane Ravokit" and "" for the texts, 0 for font and showmode, 1 for
/// speed. A stored text longer than kMaxStoredTextLength is cut. An integer
/// is decimal with an optional sign, or hexadecimal after "0x"/"0X" when the
/// value is longer than two characters; anything else gives the default.
MessageSet loadSettings(const std::string& path);

/// Writes the twelve values into the settings file, replacing existing keys
/// in place and keeping everything else in the file byte for byte; a first
/// write lists each section's keys in the order text, speed, showmode, font.
/// The file is replaced atomically, so a failed save leaves the old file
/// whole. Line breaks in a text cannot be stored and are left out. Returns
/// false when the file could not be written, also when it is read-only;
/// reports nothing else.
bool saveSettings(const std::string& path, const MessageSet& messages);

/// Reads an integer value by the settings file's rules; nothing when the text
/// is not a whole number in either form.
std::optional<std::int32_t> parseSettingsInteger(std::string_view text);

}  // namespace ravokit
