#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ravokit::fonts {

/// An 8-bit RGB picture, rows top to bottom, three bytes a pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 3, 0) {}
    void set(int x, int y, std::uint32_t rgb)
    {
        std::uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3];
        p[0] = std::uint8_t(rgb >> 16);
        p[1] = std::uint8_t(rgb >> 8);
        p[2] = std::uint8_t(rgb);
    }
};

/// The PNG file of a picture (8-bit RGB, no metadata, so the bytes depend on
/// the pixels alone). Throws std::runtime_error when zlib fails.
std::vector<std::uint8_t> encodePng(const RgbImage& image);

/// Writes bytes to a file, replacing it; throws std::runtime_error naming the
/// file and the reason on failure.
void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

/// Reads a whole file; throws std::runtime_error naming the file and the
/// reason on failure.
std::vector<std::uint8_t> readFileBytes(const std::string& path);

}  // namespace ravokit::fonts
