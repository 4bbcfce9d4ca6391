/*
 * Writes a minimal PNG with one IHDR, one IDAT and IEND chunk, each framed by putChunk with a
 * big-endian length and a CRC-32; zlib provides both the compression and the CRC. The file helpers
 * read and write whole files in binary and turn failures into exceptions carrying errno's message.
 */
#include "PngFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <zlib.h>

namespace ravokit::fonts {

namespace {

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data)
{
    putBigEndian(out, std::uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, which is why start is taken after
    // the length is written.
    putBigEndian(out, std::uint32_t(crc32(0, &out[start], uInt(out.size() - start))));
}

}  // namespace

std::vector<std::uint8_t> encodePng(const RgbImage& image)
{
    std::vector<std::uint8_t> header;
    putBigEndian(header, std::uint32_t(image.width));
    putBigEndian(header, std::uint32_t(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter method, no interlace

    std::vector<std::uint8_t> raw;
    const size_t stride = size_t(image.width) * 3;
    for (int y = 0; y < image.height; ++y) {
        // Every scanline starts with a filter byte; 0 stores the row unchanged, and RgbImage
        // already keeps its pixels in PNG's top-to-bottom RGB order.
        raw.push_back(0);  // filter type None
        const auto row = image.pixels.begin() + std::ptrdiff_t(size_t(y) * stride);
        raw.insert(raw.end(), row, row + std::ptrdiff_t(stride));
    }
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(size);
    // compress2 produces a zlib stream, which is the form IDAT holds; the fixed level 9 makes the
    // bytes depend on the pixels alone.
    if (int rc = compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 9); rc != Z_OK)
        throw std::runtime_error(std::string("zlib compression failed: ") + zError(rc));
    packed.resize(size);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // close flushes the buffer, so a failed write may show only after it, hence the second check.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

std::vector<std::uint8_t> readFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    // The extra parentheses around the first iterator keep this a variable rather than a function
    // declaration. Reading to the end sets eof and fail but not bad, so only bad counts as an
    // error.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    return bytes;
}

}  // namespace ravokit::fonts
