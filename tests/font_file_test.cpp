/*
 * Feeds fonts built in memory, damaged copies of them and installed system fonts to readFontFile,
 * and checks the font or the refusal that comes back. FontWriter packs glyphs drawn as rows of #
 * and . into a format's bytes, and drawnRows unpacks what was read into such rows, so that
 * drawings are compared rather than packed bits. The tests assert that there is a font before they
 * look into it, and print the refusal if there is none.
 */
#include "glyphs/font_file.h"
#include "tests/support/font_writer.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using FontWriter::Glyph;

// Other cases lean on these sizes: a row of 5 pixels packs into one byte, so a glyph takes 3 bytes
// and the three take 9, the figure in the refusal of a cut PSF2 font. The second glyph has two
// codes to show which formats keep both.
const std::vector<Glyph> Arrows = {
    {{0x41}, {"..#..", ".###.", "#####"}},
    {{0x42, 0x391}, {"#####", ".###.", "..#.."}},
    {{0x2190}, {"#....", "#####", "#...."}},
};

// The glyph's ink as the rows it was drawn from.
std::vector<std::string> drawnRows(const FontGlyph& glyph)
{
    // Walks the glyph's own box, so a glyph smaller than its font gives fewer and shorter rows.
    // The column goes first in inked, though the rows are the outer loop.
    std::vector<std::string> rows;
    for (int row = 0; row < glyph.height; ++row) {
        std::string line;
        for (int column = 0; column < glyph.width; ++column)
            line += glyph.inked(column, row) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

// Each format holds the glyphs drawn, with their codes: the PSF ones without
// a table stand for their places.
TEST(FontFile, ReadsEachFormatsGlyphsAndCodes)
{
    const std::vector<Glyph> eightWide = {
        {{0x20}, {"........", "........"}},
        {{0x41, 0xC5}, {"#......#", ".######."}},
    };
    // The descent is empty where the format does not state one, as for PSF; BDF states it, and
    // there 0 is a value that was read, not a missing one.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<Glyph> glyphs;
        std::optional<int> descent;
    } cases[] = {
        {"PSF2 with a table", FontWriter::psf2(Arrows, true), Arrows, std::nullopt},
        {"PSF2 without one",
         FontWriter::psf2(Arrows, false),
         {{{0}, Arrows[0].rows}, {{1}, Arrows[1].rows}, {{2}, Arrows[2].rows}},
         std::nullopt},
        {"PSF1 with a table", FontWriter::psf1(eightWide, true), eightWide, std::nullopt},
        // BDF gives each glyph one code.
        {"BDF",
         FontWriter::bytesOf(FontWriter::bdf(Arrows, 3, 0)),
         {Arrows[0], {{0x42}, Arrows[1].rows}, Arrows[2]},
         0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const ReadFont read = readFontFile(each.bytes, "f");
        ASSERT_TRUE(read.font) << read.refusal;
        EXPECT_EQ(read.font->descent, each.descent);
        // Ends the test on a wrong count, since the loop below indexes the font's glyphs by the
        // expected ones.
        ASSERT_EQ(read.font->glyphs.size(), each.glyphs.size());
        for (std::size_t index = 0; index < each.glyphs.size(); ++index) {
            const FontGlyph& glyph = read.font->glyphs[index];
            EXPECT_EQ(glyph.codes, each.glyphs[index].codes) << index;
            EXPECT_EQ(drawnRows(glyph), each.glyphs[index].rows) << index;
        }
    }
}

TEST(FontFile, ReadsPsf1WithoutATableAsItsPlaces)
{
    // Only one glyph is drawn, yet a PSF1 font without a larger mode holds 256, so the font read
    // has them all. The last one's code, 255, shows that places are counted up to the end.
    const ReadFont read = readFontFile(FontWriter::psf1({{{}, {"#.......", ".......#"}}}, false), "f");
    ASSERT_TRUE(read.font) << read.refusal;
    ASSERT_EQ(read.font->glyphs.size(), 256u);
    EXPECT_EQ(read.font->glyphs[0].codes, std::vector<char32_t>{0});
    EXPECT_EQ(drawnRows(read.font->glyphs[0]), (std::vector<std::string>{"#.......", ".......#"}));
    EXPECT_EQ(read.font->glyphs[255].codes, std::vector<char32_t>{255});
}

// A BDF glyph smaller than the font's box keeps its own box and place.
TEST(FontFile, KeepsABdfGlyphsBoxAndPlace)
{
    // The last two numbers are the box's offset from the origin: the first glyph starts one pixel
    // to the right, and the second reaches one row below the baseline, hence y of -1.
    const std::vector<Glyph> glyphs = {
        {{0x2E}, {"##", "##"}, 1, 0},
        {{0x67}, {"###", "..#", "##."}, 0, -1},
    };
    const ReadFont read = readFontFile(FontWriter::bytesOf(FontWriter::bdf(glyphs, 4, 1)), "f");
    ASSERT_TRUE(read.font) << read.refusal;
    ASSERT_EQ(read.font->glyphs.size(), 2u);
    const struct {
        int width, height, x, y;
    } boxes[] = {{2, 2, 1, 0}, {3, 3, 0, -1}};
    for (std::size_t index = 0; index < 2; ++index) {
        const FontGlyph& glyph = read.font->glyphs[index];
        EXPECT_EQ(glyph.width, boxes[index].width) << index;
        EXPECT_EQ(glyph.height, boxes[index].height) << index;
        EXPECT_EQ(glyph.x, boxes[index].x) << index;
        EXPECT_EQ(glyph.y, boxes[index].y) << index;
        EXPECT_EQ(drawnRows(glyph), glyphs[index].rows) << index;
    }
}

// Takes the bytes by value, so that the caller's font stays whole for the next case. The place
// must lie within the bytes.
std::vector<std::uint8_t> withByte(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

// Also works on a copy. A size above the present one would append zeros instead of cutting.
std::vector<std::uint8_t> cutTo(std::vector<std::uint8_t> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

TEST(FontFile, RefusesWhatIsNoFont)
{
    // The header takes 32 bytes, so 20 bytes cut it short and 40 leave 8 of the 9 glyph bytes.
    // Numbers are little-endian: 0x10 at byte 9 turns the header size 0x20 into 0x1020, or 4128.
    // Byte 16 is the low byte of the glyph count and byte 20 that of the glyph size, where 7
    // contradicts 3 rows of one byte.
    const std::vector<std::uint8_t> psf2 = FontWriter::psf2(Arrows, true);
    // One row a glyph makes 256 bytes after a 4-byte header, so 200 bytes leave 196. Byte 3 holds
    // the number of rows.
    const std::vector<std::uint8_t> psf1 = FontWriter::psf1({{{}, {"#......."}}}, false);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string refusal;
    } cases[] = {
        {"nothing", {}, "f is no font that this program reads (PSF, BDF or PCF)."},
        {"text", FontWriter::bytesOf("hello, world\n"), "f is no font that this program reads (PSF, BDF or PCF)."},
        {"a PSF2 header alone", cutTo(psf2, 20), "f is a PSF2 font whose header does not hold together."},
        {"PSF2 glyphs cut short", cutTo(psf2, 40),
         "f is a PSF2 font cut short: its 3 glyphs need 9 bytes after the header, and it has 8."},
        {"a PSF2 glyph size that its rows do not make", withByte(psf2, 20, 7),
         "f is a PSF2 font whose header does not hold together."},
        {"a PSF2 header larger than the file", withByte(psf2, 9, 0x10),
         "f is a PSF2 font whose header does not hold together."},
        {"PSF2 of no glyphs", withByte(psf2, 16, 0), "f is a PSF2 font without glyphs."},
        {"PSF1 glyphs cut short", cutTo(psf1, 200),
         "f is a PSF1 font cut short: its 256 glyphs need 256 bytes after the header, and it has 196."},
        {"PSF1 of no rows", withByte(psf1, 3, 0), "f is a PSF1 font without glyphs."},
        {"a gzip header alone", {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3}, "f is no whole gzip file of a font."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const ReadFont read = readFontFile(each.bytes, "f");
        EXPECT_FALSE(read.font);
        EXPECT_EQ(read.refusal, each.refusal);
    }
}

// A PSF2 table's bad UTF-8 and its sequences stand for no code; the glyphs'
// other codes stay.
TEST(FontFile, SkipsPsf2TableEntriesThatAreNoCode)
{
    std::vector<std::uint8_t> bytes = FontWriter::psf2({{{}, {"#"}}, {{}, {"."}}}, true);
    bytes.resize(bytes.size() - 2); // the two empty entries
    // For the first glyph, 0x41 is a code; 0xC3 lacks its second byte and is skipped, but the 0x41
    // after it still counts; 0x80 continues nothing; 0xFE opens a sequence, which swallows 0x42;
    // 0xFF ends the entry. For the second, E2 86 90 is U+2190.
    for (const int byte : {0x41, 0xC3, 0x41, 0x80, 0xFE, 0x42, 0xFF, 0xE2, 0x86, 0x90, 0xFF})
        bytes.push_back(static_cast<std::uint8_t>(byte));
    const ReadFont read = readFontFile(bytes, "f");
    ASSERT_TRUE(read.font) << read.refusal;
    ASSERT_EQ(read.font->glyphs.size(), 2u);
    EXPECT_EQ(read.font->glyphs[0].codes, (std::vector<char32_t>{0x41, 0x41}));
    EXPECT_EQ(read.font->glyphs[1].codes, std::vector<char32_t>{0x2190});
}

// Debian's console fonts and X fonts, gzip-compressed as it ships them.
TEST(FontFile, ReadsDebiansFonts)
{
    // The sizes are upper bounds, because a glyph in a PCF font may have a box smaller than the
    // font's cell.
    const struct {
        const char* path;
        int width, height;
        char32_t code; // one the font has
    } fonts[] = {
        {"/usr/share/consolefonts/Lat15-Fixed16.psf.gz", 8, 16, 0x41},
        {"/usr/share/consolefonts/Uni2-Terminus32x16.psf.gz", 16, 32, 0x2591},
        {"/usr/share/consolefonts/Lat2-VGA8.psf.gz", 8, 8, 0x105},
        {"/usr/share/fonts/X11/misc/5x7-ISO8859-1.pcf.gz", 5, 7, 0xE9},
        {"/usr/share/fonts/X11/misc/6x13.pcf.gz", 6, 13, 0x20AC},
        {"/usr/share/fonts/X11/misc/ter-u32n_iso-8859-1.pcf.gz", 16, 32, 0xFF},
    };
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.path);
        // A font that is not installed fails the test with a hint, rather than being passed over
        // in silence.
        ASSERT_TRUE(std::filesystem::exists(pathOf(font.path))) << "scripts/install-deps test installs it";
        const ReadFont read = readFontFile(readFile(font.path), font.path);
        ASSERT_TRUE(read.font) << read.refusal;
        bool found = false;
        for (const FontGlyph& glyph : read.font->glyphs) {
            EXPECT_LE(glyph.width, font.width);
            EXPECT_LE(glyph.height, font.height);
            for (const char32_t code : glyph.codes)
                found = found || code == font.code;
        }
        EXPECT_TRUE(found);
    }
}

} // namespace
