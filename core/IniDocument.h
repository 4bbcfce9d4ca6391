#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravokit {

/// An INI text edited in place: reading a key leaves the text alone, and
/// setting one changes only the line of that key (or adds one line, or one
/// section at the end), so comments, other sections, unknown keys, blank lines
/// and line endings stay byte for byte as they were.
///
/// Section and key names compare without regard to ASCII case, as Windows
/// does; the first of two equal sections or keys wins. A value is everything
/// after the first "=" of its line up to the line end, blanks included.
class IniDocument {
public:
    IniDocument() = default;
    /// Takes the bytes of an INI file (any line endings).
    explicit IniDocument(std::string text);

    /// The value of a key, or nothing when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    /// Sets a key: replaces its value in place when it exists, else adds the
    /// key after the last non-blank line of its section, else adds the section
    /// with the key at the end of the text. The value must not hold a line
    /// break.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    /// The whole text as it now stands.
    const std::string& text() const { return text_; }

private:
    struct Line {
        size_t begin;    // offset of the first byte
        size_t end;      // offset just past the content, before the line break
        size_t next;     // offset of the next line
    };
    std::vector<Line> lines() const;
    std::string newline() const;

    std::string text_;
};

}  // namespace ravokit
