#pragma once

// Takes a fuzz input apart into the values a target needs. Reading past the
// end gives zeros, so every input, even an empty one, is usable.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ravokit::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, size_t size) : data_(data), size_(size) {}

    /// The next byte, 0 past the end.
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    /// The next `count` bytes (at most 8) as a little-endian number.
    std::uint64_t number(int count)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= std::uint64_t(byte()) << (8 * i);
        return value;
    }

    /// Up to `count` of the next bytes; fewer when the input ends first.
    std::vector<std::uint8_t> bytes(size_t count)
    {
        const size_t n = std::min(count, remaining());
        std::vector<std::uint8_t> out(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return out;
    }

    /// Everything not read yet, as a string.
    std::string rest()
    {
        std::string out(reinterpret_cast<const char*>(data_) + pos_, remaining());
        pos_ = size_;
        return out;
    }

    size_t remaining() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace ravokit::fuzz
