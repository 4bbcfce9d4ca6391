#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravokit {

/// A message as the badge shows it: 11 rows and W columns of LEDs, each lit
/// or unlit. Stored column by column; bit r of a column is row r (row 0 at
/// the top).
class MessageImage {
public:
    static constexpr int kRows = 11;
    using Column = std::uint16_t;
    static constexpr Column kAllRows = (1u << kRows) - 1;

    MessageImage() = default;
    explicit MessageImage(int width) : columns_(static_cast<size_t>(width), 0) {}

    int width() const { return static_cast<int>(columns_.size()); }
    bool empty() const { return columns_.empty(); }

    /// Whether the LED at (column, row) is lit; false outside the image.
    bool lit(int column, int row) const
    {
        return column >= 0 && column < width() && row >= 0 && row < kRows && ((columns_[size_t(column)] >> row) & 1);
    }
    void setLit(int column, int row, bool on)
    {
        const auto bit = static_cast<Column>(1u << row);
        Column& c = columns_[static_cast<size_t>(column)];
        c = on ? static_cast<Column>(c | bit) : static_cast<Column>(c & ~bit);
    }

    /// Lights the rows of a mask in a column of the image.
    void lightRows(int column, Column rows) { columns_[static_cast<size_t>(column)] |= rows; }

    /// The rows of a column as a bit mask, 0 outside the image.
    Column column(int index) const
    {
        return index >= 0 && index < width() ? columns_[static_cast<size_t>(index)] : 0;
    }

    /// Widens (with unlit columns) or narrows the image.
    void resize(int width) { columns_.resize(static_cast<size_t>(width), 0); }

    const std::vector<Column>& columns() const { return columns_; }

    friend bool operator==(const MessageImage&, const MessageImage&) = default;

private:
    std::vector<Column> columns_;
};

}  // namespace ravokit
