/*
 * Reads a font recipe from line-based text. Each line holds a key and a value, blank lines and
 * lines starting with '#' are skipped, and every error is thrown as std::runtime_error naming the
 * file and line. "glyph" takes the next height lines as rows of '#' and '.'. "compose" reads a
 * base code point and accent rows from its own line. The scalar keys set the source, height, top
 * and space width. load reads a whole file and hands it to parse.
 */
#include "FontRecipe.h"

#include "core/Cp1252.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ravokit::fonts {

namespace {

std::string trimmed(const std::string& s)
{
    // Only spaces, tabs and carriage returns are trimmed, so CRLF files read the same as LF ones.
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

int parseNumber(const std::string& word, int low, int high, const std::string& where)
{
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi stops at the first non-digit, so used must cover the whole word. "12px" is refused, as
    // are words stoi cannot read at all and values outside low to high.
    if (used == 0 || used != word.size() || value < low || value > high)
        throw std::runtime_error(where + ": expected a number from " + std::to_string(low) + " to " +
                                 std::to_string(high) + ", not \"" + word + "\"");
    return value;
}

char32_t parseCodePoint(const std::string& word, const std::string& where)
{
    // The word needs "U+" and at least one more character, and the rest is read as hexadecimal:
    // U+00C4 gives 0xC4.
    if (word.size() < 3 || word.compare(0, 2, "U+") != 0)
        throw std::runtime_error(where + ": expected a code point such as U+00C4, not \"" + word + "\"");
    unsigned long value = 0;
    size_t used = 0;
    try {
        value = std::stoul(word.substr(2), &used, 16);
    } catch (const std::exception&) {
        used = 0;
    }
    // Values above 0x10FFFF, the last Unicode code point, are refused, as is any trailing text
    // after the hex digits.
    if (used == 0 || used != word.size() - 2 || value > 0x10FFFF)
        throw std::runtime_error(where + ": \"" + word + "\" is not a code point");
    return char32_t(value);
}

unsigned char parseCode(const std::string& word, const std::string& where)
{
    // Glyphs are keyed by Windows-1252 code, so code points outside that set are refused.
    const auto code = unicodeToCp1252(parseCodePoint(word, where));
    if (!code)
        throw std::runtime_error(where + ": " + word + " is not in Windows-1252");
    return *code;
}

}  // namespace

FontRecipe FontRecipe::parse(const std::string& text, const std::string& name)
{
    FontRecipe recipe;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The lambda reads number at each call, so errors inside a glyph name the row line being read.
    auto where = [&] { return name + ":" + std::to_string(number); };

    while (std::getline(in, line)) {
        ++number;
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#')
            continue;
        std::istringstream words(content);
        std::string key, value, extra;
        // Only the first two words are read here. A third word is checked after the item, and
        // compose reads its further words itself.
        words >> key >> value;
        // A key alone on its line leaves value empty.
        if (value.empty())
            throw std::runtime_error(where() + ": \"" + key + "\" needs a value");
        if (key == "source") {
            recipe.source = value;
        } else if (key == "height") {
            recipe.height = parseNumber(value, 1, 32, where());
        } else if (key == "top") {
            recipe.top = parseNumber(value, -32, 64, where());
        } else if (key == "space") {
            recipe.spaceWidth = parseNumber(value, 0, 32, where());
        } else if (key == "glyph") {
            // height must come first because it fixes how many rows a glyph takes.
            if (recipe.height == 0)
                throw std::runtime_error(where() + ": \"height\" must come before the first glyph");
            const unsigned char code = parseCode(value, where());
            // Each code may be drawn or composed only once, and never both.
            if (recipe.glyphs.count(code) || recipe.composed.count(code))
                throw std::runtime_error(where() + ": " + value + " is drawn twice");
            Glyph glyph;
            // -1 lets the first row set the width; every later row must match it.
            glyph.width = -1;
            for (int r = 0; r < recipe.height; ++r) {
                ++number;
                // Rows are taken raw from the following lines. A blank line here is a zero-width
                // row and a '#' comment is refused as a row. Running out of lines mid-glyph is an
                // error.
                if (!std::getline(in, line))
                    throw std::runtime_error(where() + ": glyph " + value + " ends after " + std::to_string(r) +
                                             " of " + std::to_string(recipe.height) + " rows");
                const std::string row = trimmed(line);
                if (row.find_first_not_of("#.") != std::string::npos || row.size() > 32)
                    throw std::runtime_error(where() + ": a glyph row is up to 32 of '#' and '.', not \"" + row + "\"");
                if (glyph.width >= 0 && int(row.size()) != glyph.width)
                    throw std::runtime_error(where() + ": row of " + std::to_string(row.size()) +
                                             " columns in a glyph " + std::to_string(glyph.width) + " wide");
                glyph.width = int(row.size());
                std::uint32_t bits = 0;
                for (size_t c = 0; c < row.size(); ++c)
                    if (row[c] == '#')
                        bits |= 1u << c;
                glyph.rows.push_back(bits);
            }
            recipe.glyphs[code] = std::move(glyph);
        } else if (key == "compose") {
            const unsigned char code = parseCode(value, where());
            if (recipe.glyphs.count(code) || recipe.composed.count(code))
                throw std::runtime_error(where() + ": " + value + " is drawn twice");
            Composed composed;
            std::string word;
            if (!(words >> word))
                throw std::runtime_error(where() + ": \"compose\" needs a code point, its base and accent rows");
            composed.base = parseCodePoint(word, where());
            // Accent rows follow the base; the first word that is not a row
            // as wide as the first one starts a comment.
            while (words >> word && word.find_first_not_of("#.") == std::string::npos && word.size() <= 32 &&
                   (composed.accent.empty() || word.size() == composed.accent.front().size()))
                composed.accent.push_back(word);
            // A compose with no accent rows has nothing to add, so it is refused.
            if (composed.accent.empty())
                throw std::runtime_error(where() + ": \"compose\" needs accent rows after its base");
            recipe.composed[code] = std::move(composed);
            // This skips the trailing-word check below. Whatever word ended the accent loop is
            // ignored as a comment.
            continue;
        } else {
            throw std::runtime_error(where() + ": unknown item \"" + key + "\"");
        }
        // After a scalar value, a third word is allowed only if it begins with '#'. A glyph's rows
        // are on the following lines, so its line is not checked.
        if (key != "glyph" && (words >> extra) && extra[0] != '#')
            throw std::runtime_error(where() + ": unexpected \"" + extra + "\" after the value");
    }
    // parseNumber never yields 0 for height, so height 0 here means it was never set.
    if (recipe.source.empty() || recipe.height == 0)
        throw std::runtime_error(name + ": \"source\" and \"height\" are required");
    return recipe;
}

FontRecipe FontRecipe::load(const std::string& path)
{
    // Opened in binary so the bytes reach parse unchanged; trimmed later removes the CR of CRLF
    // endings.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path);
}

}  // namespace ravokit::fonts
