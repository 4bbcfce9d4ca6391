#pragma once

#include "InkGlyph.h"

#include <memory>
#include <optional>
#include <string>

namespace ravokit::fonts {

/// A bitmap font read through FreeType (BDF, PCF, also gzip-compressed as
/// Debian ships them), looked up by Unicode code point.
class SourceFont {
public:
    /// Opens the font's first bitmap size. Throws std::runtime_error naming
    /// the file and FreeType's reason when it cannot be read.
    explicit SourceFont(const std::string& path);
    ~SourceFont();
    SourceFont(const SourceFont&) = delete;
    SourceFont& operator=(const SourceFont&) = delete;

    /// The ink of a code point's glyph; nothing when the font lacks it. A
    /// glyph without ink has width 0 and no rows.
    std::optional<InkGlyph> glyph(char32_t codePoint) const;

    /// Rows of the capital H above the baseline.
    int capHeight() const;

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
    std::string path_;
};

}  // namespace ravokit::fonts
