#include "glyphs/font_file.h"

#include "glyphs/freetype_font.h"
#include "glyphs/psf_font.h"

#include <ft2build.h>
#include FT_GZIP_H
#include FT_SYSTEM_H

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::array<std::uint8_t, 2> GzipMagic{0x1f, 0x8b};
// A font file is far smaller; a claim of more is no font's.
constexpr std::uint32_t LargestUnpacked = 64u << 20;

bool gzipped(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= GzipMagic.size() && bytes[0] == GzipMagic[0] && bytes[1] == GzipMagic[1];
}

void* allocate(FT_Memory, long size)
{
    return std::malloc(static_cast<std::size_t>(size));
}
void release(FT_Memory, void* block)
{
    std::free(block);
}
void* reallocate(FT_Memory, long, long size, void* block)
{
    return std::realloc(block, static_cast<std::size_t>(size));
}

ReadFont readUnpacked(std::span<const std::uint8_t> bytes, std::string_view fileName)
{
    return isPsfFont(bytes) ? readPsfFont(bytes, fileName) : readFreeTypeFont(bytes, fileName);
}

// The font in a gzip file; a font inside is not unpacked again.
ReadFont readGzipped(std::span<const std::uint8_t> bytes, std::string_view fileName)
{
    const auto unpacked = gunzipped(bytes);
    if (!unpacked)
        return {std::nullopt, std::string(fileName) + " is no whole gzip file of a font."};
    return readUnpacked(*unpacked, fileName);
}

} // namespace

// FreeType's own inflater, which reads compressed PCF fonts too. The stream's
// last four bytes give its unpacked size.
std::optional<std::vector<std::uint8_t>> gunzipped(std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t TrailerBytes = 18; // the least header and trailer
    if (bytes.size() < TrailerBytes)
        return std::nullopt;
    const std::size_t end = bytes.size();
    const std::uint32_t size =
        static_cast<std::uint32_t>(bytes[end - 4]) | static_cast<std::uint32_t>(bytes[end - 3]) << 8 |
        static_cast<std::uint32_t>(bytes[end - 2]) << 16 | static_cast<std::uint32_t>(bytes[end - 1]) << 24;
    // FreeType's sizes are 32 bits wide on Windows.
    if (size == 0 || size > LargestUnpacked || bytes.size() > UINT32_MAX)
        return std::nullopt;
    std::vector<std::uint8_t> unpacked(size);
    FT_MemoryRec_ memory{nullptr, allocate, release, reallocate};
    FT_ULong unpackedSize = size;
    if (FT_Gzip_Uncompress(&memory, unpacked.data(), &unpackedSize, bytes.data(),
                           static_cast<FT_ULong>(bytes.size())) != 0 ||
        unpackedSize != size)
        return std::nullopt;
    return unpacked;
}

ReadFont readFontFile(std::span<const std::uint8_t> bytes, std::string_view fileName)
{
    return gzipped(bytes) ? readGzipped(bytes, fileName) : readUnpacked(bytes, fileName);
}
