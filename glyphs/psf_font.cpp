/*
 * Reads both PSF versions into one list of glyphs with their codes and ink. readPsfFont() picks
 * the version by its magic and has psf1Shape() or psf2Shape() turn the header into a common
 * PsfShape, so that the steps after it differ only in how the Unicode table is decoded. The shape
 * is checked in stages, each making the next one's arithmetic valid: the header first, then sizes
 * of zero, then the length of the glyph data. Only after that are the table and the glyph bits
 * read.
 */
#include "glyphs/psf_font.h"

#include "glyphs/glyph_codes.h"
#include "glyphs/psf2_format.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::uint8_t, 2> Psf1Magic{0x36, 0x04};
constexpr std::size_t Psf1HeaderBytes = 4;
constexpr std::uint8_t Psf1Has512 = 0x01;
constexpr std::uint8_t Psf1HasTable = 0x02;
constexpr std::uint8_t Psf1Sequences = 0x04;
constexpr char32_t Psf1TableEnd = 0xFFFF;
constexpr char32_t Psf1SequenceStart = 0xFFFE;
constexpr std::uint8_t Psf2SequenceStart = 0xFE;

template <std::size_t Size>
bool startsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, Size>& magic)
{
    // The size is compared first, so that a file shorter than the magic is not read past its end.
    return bytes.size() >= Size && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The caller must have made sure that four bytes lie at `at`. Each byte is widened before it is
// shifted, as a top byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The shape the header gives, checked against the bytes.
struct PsfShape {
    std::size_t glyphs = 0;
    int width = 0;
    int height = 0;
    std::size_t glyphBytes = 0; // each glyph's, its rows padded to whole bytes
    // Also the header's length: 4 in PSF1, but in PSF2 whatever the header says, which may be more
    // than 32.
    std::size_t dataStart = 0;
    bool table = false;
};

ReadFont refused(std::string_view fileName, const std::string& why)
{
    return {std::nullopt, std::string(fileName) + " is " + why + "."};
}

std::vector<bool> glyphInk(std::span<const std::uint8_t> bits, int width, int height)
{
    const auto rowBytes = static_cast<std::size_t>((width + 7) / 8);
    std::vector<bool> ink(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // Rows start on whole bytes and the leftmost pixel is the top bit: at width 10 a row
            // takes 2 bytes, so column 9 of row 1 is in byte 1 * 2 + 1 = 3, shifted down by 7 - 1
            // = 6.
            const std::uint8_t byte =
                bits[static_cast<std::size_t>(row) * rowBytes + static_cast<std::size_t>(column / 8)];
            ink[FontGlyph::inkIndex(width, column, row)] = (byte >> (7 - column % 8) & 1) != 0;
        }
    return ink;
}

// PSF1's table: per glyph, 16-bit little-endian codes up to FFFF; after FFFE
// come sequences of combining codes, which stand for no code of their own.
std::vector<std::vector<char32_t>> psf1Codes(std::span<const std::uint8_t> table, std::size_t glyphs)
{
    // Sized up front, so a table that ends early leaves the remaining glyphs with empty lists, not
    // missing ones.
    std::vector<std::vector<char32_t>> codes(glyphs);
    std::size_t at = 0;
    for (std::size_t glyph = 0; glyph < glyphs; ++glyph) {
        bool inSequence = false;
        // Two whole bytes are needed for a code; a lone byte at the end is ignored.
        while (at + 2 <= table.size()) {
            const auto code = static_cast<char32_t>(table[at] | table[at + 1] << 8);
            at += 2;
            if (code == Psf1TableEnd)
                break;
            // Stays set until the glyph's end mark, so each later sequence of the same glyph is
            // passed over too.
            if (code == Psf1SequenceStart)
                inSequence = true;
            else if (!inSequence)
                codes[glyph].push_back(code);
        }
    }
    return codes;
}

// PSF2's table: per glyph, UTF-8 codes up to FF; after FE come sequences.
std::vector<std::vector<char32_t>> psf2Codes(std::span<const std::uint8_t> table, std::size_t glyphs)
{
    std::vector<std::vector<char32_t>> codes(glyphs);
    std::size_t at = 0;
    for (std::size_t glyph = 0; glyph < glyphs && at < table.size(); ++glyph) {
        bool inSequence = false;
        while (at < table.size()) {
            // The two marks are tested before decoding: neither 0xFF nor 0xFE occurs in UTF-8, so
            // they cannot be part of a character.
            if (table[at] == Psf2TableEnd) {
                ++at;
                break;
            }
            if (table[at] == Psf2SequenceStart) {
                ++at;
                inSequence = true;
                continue;
            }
            // Characters in a sequence are still decoded, to get past them, and then dropped. The
            // loop relies on nextUtf8Character() moving `at` on even where it gives no code.
            const auto code = nextUtf8Character(table, at);
            if (code && !inSequence)
                codes[glyph].push_back(*code);
        }
    }
    return codes;
}

std::optional<PsfShape> psf1Shape(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < Psf1HeaderBytes)
        return std::nullopt;
    PsfShape shape;
    const std::uint8_t mode = bytes[2];
    shape.glyphs = (mode & Psf1Has512) != 0 ? 512 : 256;
    shape.width = 8;
    shape.height = bytes[3];
    shape.glyphBytes = bytes[3];
    shape.dataStart = Psf1HeaderBytes;
    // Either flag announces the table: a font that sets only the one for sequences still has its
    // codes read from it.
    shape.table = (mode & (Psf1HasTable | Psf1Sequences)) != 0;
    return shape;
}

// Within these, no product of the sizes overflows, even an int's of a glyph's
// pixels; fonts are far smaller.
constexpr std::uint32_t LargestPsf2Count = 1u << 24;
constexpr std::uint32_t LargestPsf2Side = 4096;

std::optional<PsfShape> psf2Shape(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < Psf2HeaderBytes)
        return std::nullopt;
    const std::uint32_t headerBytes = littleEndian32(bytes, 8);
    const std::uint32_t flags = littleEndian32(bytes, 12);
    const std::uint32_t glyphs = littleEndian32(bytes, 16);
    const std::uint32_t glyphBytes = littleEndian32(bytes, 20);
    const std::uint32_t height = littleEndian32(bytes, 24);
    const std::uint32_t width = littleEndian32(bytes, 28);
    // The order matters: the limit on the width comes before width + 7, which could wrap around. A
    // header no longer than the file keeps the later subtraction of `dataStart` from going below
    // zero. The glyph size must be exact: 10 × 20 pixels need 2 * 20 = 40 bytes.
    if (headerBytes < Psf2HeaderBytes || headerBytes > bytes.size() || glyphs > LargestPsf2Count ||
        width > LargestPsf2Side || height > LargestPsf2Side || std::uint64_t{(width + 7) / 8} * height != glyphBytes)
        return std::nullopt;
    PsfShape shape;
    shape.glyphs = glyphs;
    shape.width = static_cast<int>(width);
    shape.height = static_cast<int>(height);
    shape.glyphBytes = glyphBytes;
    shape.dataStart = headerBytes;
    shape.table = (flags & Psf2HasTable) != 0;
    return shape;
}

} // namespace

bool isPsfFont(std::span<const std::uint8_t> bytes)
{
    return startsWith(bytes, Psf1Magic) || startsWith(bytes, Psf2Magic);
}

ReadFont readPsfFont(std::span<const std::uint8_t> bytes, std::string_view fileName)
{
    // Whatever does not start with PSF1's magic is read as PSF2 with no further look at its magic,
    // so isPsfFont() must have accepted the bytes beforehand.
    const bool psf1 = startsWith(bytes, Psf1Magic);
    const std::optional<PsfShape> shape = psf1 ? psf1Shape(bytes) : psf2Shape(bytes);
    const std::string format = psf1 ? "PSF1" : "PSF2";
    if (!shape)
        return refused(fileName, "a " + format + " font whose header does not hold together");
    // Has to come before the division below: only with both sides above zero is `glyphBytes` above
    // zero.
    if (shape->glyphs == 0 || shape->width == 0 || shape->height == 0)
        return refused(fileName, "a " + format + " font without glyphs");
    const std::size_t dataBytes = bytes.size() - shape->dataStart;
    // Whole glyphs are counted: 256 glyphs of 16 bytes need 4096, and with 4095 the division gives
    // 255, so the font is refused. Passing this keeps every subspan below within the bytes.
    if (dataBytes / shape->glyphBytes < shape->glyphs)
        return refused(fileName, "a " + format + " font cut short: its " + std::to_string(shape->glyphs) +
                                     " glyphs need " + std::to_string(shape->glyphs * shape->glyphBytes) +
                                     " bytes after the header, and it has " + std::to_string(dataBytes));
    const std::size_t tableStart = shape->dataStart + shape->glyphs * shape->glyphBytes;
    const std::span<const std::uint8_t> table = bytes.subspan(tableStart);
    std::vector<std::vector<char32_t>> codes;
    if (!shape->table) {
        codes.resize(shape->glyphs);
        for (std::size_t glyph = 0; glyph < shape->glyphs; ++glyph)
            codes[glyph].push_back(static_cast<char32_t>(glyph));
    } else {
        codes = psf1 ? psf1Codes(table, shape->glyphs) : psf2Codes(table, shape->glyphs);
    }

    FontFile font;
    for (std::size_t glyph = 0; glyph < shape->glyphs; ++glyph) {
        // A glyph without a code of its own, such as one that has only sequences, is left out, so
        // a place in `font.glyphs` need not be the glyph's number in the file.
        if (codes[glyph].empty())
            continue;
        FontGlyph& each = font.glyphs.emplace_back();
        each.codes = std::move(codes[glyph]);
        each.width = shape->width;
        each.height = shape->height;
        each.ink = glyphInk(bytes.subspan(shape->dataStart + glyph * shape->glyphBytes, shape->glyphBytes),
                            shape->width, shape->height);
    }
    return {std::move(font), {}};
}
