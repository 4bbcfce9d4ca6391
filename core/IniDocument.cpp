#include "core/IniDocument.h"

namespace ravokit {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The name of a section head "[name]", or nothing for another line.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(1, close - 1));
}

// The position of the "=" of a key line, or npos for a comment or other line.
size_t keySeparator(std::string_view line)
{
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#')
        return std::string_view::npos;
    return line.find('=');
}

// What goes before a line added at `at`: nothing at the start of a line. A
// last line without a line break gets one, and one ending in a lone "\r",
// which reads as a line end already, gets the "\n" that makes it "\r\n":
// either way the line reads as before and the added one stands on its own.
std::string breakBefore(const std::string& text, size_t at, const std::string& nl)
{
    if (at == 0 || text[at - 1] == '\n')
        return {};
    return text[at - 1] == '\r' ? "\n" : nl;
}

}  // namespace

IniDocument::IniDocument(std::string text) : text_(std::move(text)) {}

std::vector<IniDocument::Line> IniDocument::lines() const
{
    std::vector<Line> result;
    size_t pos = 0;
    while (pos < text_.size()) {
        size_t nl = text_.find('\n', pos);
        size_t next = nl == std::string::npos ? text_.size() : nl + 1;
        size_t end = nl == std::string::npos ? text_.size() : nl;
        if (end > pos && text_[end - 1] == '\r')
            --end;
        result.push_back({pos, end, next});
        pos = next;
    }
    return result;
}

std::string IniDocument::newline() const
{
    const size_t nl = text_.find('\n');
    return (nl != std::string::npos && nl > 0 && text_[nl - 1] == '\r') ? "\r\n" : "\n";
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    bool seenSection = false;
    const std::string_view all(text_);
    for (const Line& l : lines()) {
        const std::string_view line = all.substr(l.begin, l.end - l.begin);
        if (auto name = sectionName(line)) {
            if (inSection)
                return std::nullopt;  // the first section of that name had no such key
            inSection = !seenSection && equalsIgnoreCase(*name, section);
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const size_t eq = keySeparator(line);
        if (eq != std::string_view::npos && equalsIgnoreCase(trim(line.substr(0, eq)), key))
            return std::string(line.substr(eq + 1));
    }
    return std::nullopt;
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view all(text_);
    const std::vector<Line> ls = lines();
    size_t i = 0;
    while (i < ls.size()) {
        auto name = sectionName(all.substr(ls[i].begin, ls[i].end - ls[i].begin));
        if (name && equalsIgnoreCase(*name, section))
            break;
        ++i;
    }

    const std::string nl = newline();
    if (i == ls.size()) {
        std::string add = breakBefore(text_, text_.size(), nl);
        add += '[';
        add += section;
        add += ']' + nl;
        add += key;
        add += '=';
        add += value;
        add += nl;
        text_ += add;
        return;
    }

    size_t lastContent = i;  // the section head, or its last non-blank line
    for (size_t j = i + 1; j < ls.size(); ++j) {
        const std::string_view line = all.substr(ls[j].begin, ls[j].end - ls[j].begin);
        if (sectionName(line))
            break;
        const size_t eq = keySeparator(line);
        if (eq != std::string_view::npos && equalsIgnoreCase(trim(line.substr(0, eq)), key)) {
            text_.replace(ls[j].begin + eq + 1, ls[j].end - (ls[j].begin + eq + 1), value);
            return;
        }
        if (!trim(line).empty())
            lastContent = j;
    }

    const Line& after = ls[lastContent];
    std::string add = breakBefore(text_, after.next, nl);
    add += key;
    add += '=';
    add += value;
    add += nl;
    text_.insert(after.next, add);
}

}  // namespace ravokit
