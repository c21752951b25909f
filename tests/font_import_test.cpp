#include "glyphs/font_file.h"
#include "glyphs/font_import.h"
#include "tests/support/debian_fonts.h"
#include "tests/support/font_writer.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace {

using FontWriter::Glyph;

// The font read from BDF or PSF2 bytes the test writes.
FontFile fontOf(const std::vector<std::uint8_t>& bytes)
{
    ReadFont read = readFontFile(bytes, "f");
    EXPECT_TRUE(read.font) << read.refusal;
    return read.font.value_or(FontFile{});
}

FontFile bdfFont(const std::vector<Glyph>& glyphs, int ascent, int descent)
{
    return fontOf(FontWriter::bytesOf(FontWriter::bdf(glyphs, ascent, descent)));
}

GlyphLayout layoutOf(const std::string& text)
{
    const ParsedLayout parsed = parseGlyphLayout(text);
    EXPECT_TRUE(parsed.layout) << parsed.error;
    return parsed.layout.value_or(GlyphLayout{});
}

std::vector<std::uint8_t> applied(std::vector<std::uint8_t> image, const ImportPlan& plan)
{
    for (const ByteWrite& write : plan.writes)
        image.at(write.index) = write.value;
    return image;
}

// A cell of 4 × 5 pixels, a byte a row (its top four bits), the baseline
// one row above the foot; the font's codes from 0x41, four of them.
constexpr const char* Cells = "width=4,height=5,unit=8,stride=1,next=5,first=41,glyphs=4,descent=1";

// Each glyph goes whole into the cell its code maps to, where its box puts it
// against the baseline, the rest of the cell cleared, whatever it held; the
// low four bits of each byte are no cell's and stay.
TEST(FontImport, PlacesEachGlyphByItsCodeAndItsBox)
{
    const std::vector<Glyph> glyphs = {
        {{0x42}, {"####", "#..#", "#..#", "####", "...."}, 0, -1}, // the whole cell
        {{0x44}, {"##", "##"}, 1, 0},                              // a dot on the baseline, one column in
        {{0x43}, {"#", "#", "#"}, 3, -1},                          // down to the foot at the right
    };
    const FontFile font = bdfFont(glyphs, 4, 1);
    const std::vector<std::uint8_t> image(4 * 5 + 3, 0xFF);
    const ImportPlan plan = planFontImport(layoutOf(Cells), 0, font, image, "f", "the image");
    ASSERT_FALSE(plan.refusal) << *plan.refusal;
    const std::vector<std::uint8_t> expected = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // 0x41 is not in the font: left as it was
        0xFF, 0x9F, 0x9F, 0xFF, 0x0F, // 0x42
        0x0F, 0x0F, 0x1F, 0x1F, 0x1F, // 0x43
        0x0F, 0x0F, 0x6F, 0x6F, 0x0F, // 0x44
        0xFF, 0xFF, 0xFF,             // past the font
    };
    EXPECT_EQ(applied(image, plan), expected);
}

// The bits beside a cell's in its bytes stay; under invert ink is a clear bit.
TEST(FontImport, KeepsTheBytesOtherBitsAndHonoursInvert)
{
    const FontFile font = bdfFont({{{0x41}, {"#..#", "....", "....", "....", "#..#"}, 0, -1}}, 4, 1);
    const std::vector<std::uint8_t> image(5, 0x05);
    const struct {
        const char* layout;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"width=4,height=5,unit=8,stride=1,next=5,first=41,descent=1", {0x95, 0x05, 0x05, 0x05, 0x95}},
        {"width=4,height=5,unit=8,stride=1,next=5,first=41,descent=1,invert", {0x65, 0xF5, 0xF5, 0xF5, 0x65}},
        // The cell is the low four bits.
        {"width=4,height=5,unit=8,bits=lsb,stride=1,next=5,first=41,descent=1", {0x09, 0x00, 0x00, 0x00, 0x09}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.layout);
        const ImportPlan plan = planFontImport(layoutOf(each.layout), 0, font, image, "f", "the image");
        ASSERT_FALSE(plan.refusal) << *plan.refusal;
        EXPECT_EQ(applied(image, plan), each.expected);
    }
}

// Without a start in the layout, the font starts at the reader's offset; a
// PSF glyph, which has no baseline, fills its cell from the top left.
TEST(FontImport, StartsAtTheLayoutsStartOrTheOffset)
{
    const FontFile font = fontOf(FontWriter::psf2({{{0x41}, {"#...", "....", "....", "....", "...#"}}}, true));
    const std::vector<std::uint8_t> image(12, 0);
    const struct {
        const char* layout;
        std::int64_t offset;
        std::size_t first;
    } cases[] = {
        {"width=4,height=5,unit=8,stride=1,next=5,first=41,descent=1", 3, 3},
        {"width=4,height=5,unit=8,stride=1,next=5,first=41,start=7", 3, 7},
        {"width=4,height=5,unit=8,stride=1,next=5,first=40,start=1", 0, 6},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.layout);
        const ImportPlan plan = planFontImport(layoutOf(each.layout), each.offset, font, image, "f", "the image");
        ASSERT_FALSE(plan.refusal) << *plan.refusal;
        std::vector<std::uint8_t> expected(12, 0);
        expected[each.first] = 0x80;
        expected[each.first + 4] = 0x10;
        EXPECT_EQ(applied(image, plan), expected);
    }
}

// A glyph of several codes goes into the cell of each that the map holds.
TEST(FontImport, WritesAGlyphAtEachOfItsCodesInTheMap)
{
    const FontFile font = fontOf(FontWriter::psf2({{{0x41, 0x43, 0x391}, {"####"}}}, true));
    const std::vector<std::uint8_t> image(4, 0);
    const ImportPlan plan =
        planFontImport(layoutOf("width=4,height=1,unit=8,stride=1,next=1,first=41,glyphs=4"), 0, font, image, "f", "i");
    ASSERT_FALSE(plan.refusal) << *plan.refusal;
    EXPECT_EQ(applied(image, plan), (std::vector<std::uint8_t>{0xF0, 0, 0xF0, 0}));
}

TEST(FontImport, RefusesWhatDoesNotFit)
{
    const struct {
        const char* what;
        FontFile font;
        std::size_t imageSize;
        std::string refusal;
    } cases[] = {
        {"a glyph wider than the cell", bdfFont({{{0x41}, {"#####"}, 0, 0}}, 4, 1), 20,
         "U+0041 in f is 5 × 1 pixels, larger than the layout's 4 × 5 cell."},
        {"a glyph taller than the cell", bdfFont({{{0x41}, {"#", "#", "#", "#", "#", "#"}, 0, -1}}, 5, 1), 20,
         "U+0041 in f is 1 × 6 pixels, larger than the layout's 4 × 5 cell."},
        {"a glyph whose box reaches below the cell", bdfFont({{{0x42}, {"#", "#"}, 0, -2}}, 4, 2), 20,
         "U+0042 in f reaches outside the layout's 4 × 5 cell where its box places it: columns 0 to 0, rows 4 to 5, "
         "the baseline under row 3 (descent=1; the font's is 2)."},
        {"a glyph whose box reaches past the cell's right", bdfFont({{{0x42}, {"##"}, 3, 0}}, 4, 1), 20,
         "U+0042 in f reaches outside the layout's 4 × 5 cell where its box places it: columns 3 to 4, rows 3 to 3, "
         "the baseline under row 3 (descent=1; the font's is 1)."},
        {"a code below the map", bdfFont({{{0x40}, {"#"}, 0, 0}}, 4, 1), 20,
         "U+0040 in f lies outside the codes U+0041 to U+0044 (first=41, glyphs=4)."},
        {"a code above it", fontOf(FontWriter::psf2({{{0x45, 0x3A9}, {"#"}}}, true)), 20,
         "U+0045 in f lies outside the codes U+0041 to U+0044 (first=41, glyphs=4)."},
        {"a cell past the image's end", bdfFont({{{0x44}, {"#"}, 0, 0}}, 4, 1), 19,
         "The glyph of U+0044 reaches past the end of the image, which holds 19 bytes."},
        {"no glyph with a code", fontOf(FontWriter::psf2({{{}, {"#"}}}, true)), 20, "f holds no glyph with a code."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<std::uint8_t> image(each.imageSize, 0x5A);
        const ImportPlan plan = planFontImport(layoutOf(Cells), 0, each.font, image, "f", "the image");
        EXPECT_TRUE(plan.writes.empty());
        ASSERT_TRUE(plan.refusal);
        EXPECT_EQ(*plan.refusal, each.refusal);
    }
}

// Debian's console font, gzip-compressed with its Unicode table, goes where
// its table says: every code of it below 10000 gets its glyph's bytes, as the
// test reads the PSF1 file itself.
TEST(FontImport, WritesDebiansConsoleFontAsItsTableSays)
{
    const std::string path = "/usr/share/consolefonts/Lat15-Fixed16.psf.gz";
    ASSERT_TRUE(std::filesystem::exists(pathOf(path))) << "scripts/install-deps test installs it";
    const std::vector<std::uint8_t> packed = readFile(path);
    const auto unpacked = gunzipped(packed);
    ASSERT_TRUE(unpacked);
    const std::vector<std::uint8_t>& psf = *unpacked;
    ASSERT_GE(psf.size(), 4u);
    ASSERT_EQ(psf[0], 0x36);
    ASSERT_EQ(psf[2] & 0x02, 0x02); // with a table
    const std::size_t height = psf[3];
    const std::size_t glyphs = psf[2] & 0x01 ? 512 : 256;
    const std::size_t tableStart = 4 + glyphs * height;
    ASSERT_GT(psf.size(), tableStart);

    const GlyphLayout layout = layoutOf("width=8,height=" + std::to_string(height) +
                                        ",unit=8,stride=1,next=" + std::to_string(height) + ",glyphs=65536");
    const std::vector<std::uint8_t> blank(65536 * height);
    const ReadFont read = readFontFile(packed, path);
    ASSERT_TRUE(read.font) << read.refusal;
    const ImportPlan plan = planFontImport(layout, 0, *read.font, blank, path, "the image");
    ASSERT_FALSE(plan.refusal) << *plan.refusal;
    const std::vector<std::uint8_t> image = applied(blank, plan);

    std::size_t glyph = 0, codes = 0;
    bool inSequence = false;
    for (std::size_t at = tableStart; at + 1 < psf.size() && glyph < glyphs; at += 2) {
        const unsigned code = psf[at] | psf[at + 1] << 8;
        if (code == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (code == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence) {
            ++codes;
            for (std::size_t row = 0; row < height; ++row)
                ASSERT_EQ(image[code * height + row], psf[4 + glyph * height + row]) << code << " " << row;
        }
    }
    EXPECT_EQ(glyph, glyphs);
    EXPECT_GT(codes, glyphs);
}

// Debian's X fonts, by their own descent, in rows and in pages: every pixel
// of every glyph's cell reads back as the glyph's ink where its box stands,
// clear elsewhere.
TEST(FontImport, PlacesDebiansPcfFontsOnTheirBaseline)
{
    for (const DebianFont& each : DebianFonts) {
        const std::string path = std::string(DebianFontFolder) + each.file;
        SCOPED_TRACE(path);
        ASSERT_TRUE(std::filesystem::exists(pathOf(path))) << "scripts/install-deps test installs it";
        const ReadFont read = readFontFile(readFile(path), path);
        ASSERT_TRUE(read.font) << read.refusal;
        ASSERT_TRUE(read.font->descent);
        const std::string shape = "width=" + std::to_string(each.width) + ",height=" + std::to_string(each.height) +
                                  ",descent=" + std::to_string(*read.font->descent);
        for (const std::string& layoutText : {shape + ",unit=16,order=be", "pages," + shape}) {
            SCOPED_TRACE(layoutText);
            const GlyphLayout layout = layoutOf(layoutText);
            const std::vector<std::uint8_t> blank(static_cast<std::size_t>(256 * layout.next));
            const ImportPlan plan = planFontImport(layout, 0, *read.font, blank, path, "the image");
            ASSERT_FALSE(plan.refusal) << *plan.refusal;
            const std::vector<std::uint8_t> image = applied(blank, plan);
            for (const FontGlyph& glyph : read.font->glyphs) {
                const int left = glyph.x;
                const int top = layout.height - layout.descent - glyph.y - glyph.height;
                for (int y = 0; y < layout.height; ++y)
                    for (int x = 0; x < layout.width; ++x) {
                        const int column = x - left, row = y - top;
                        const bool ink = column >= 0 && row >= 0 && column < glyph.width && row < glyph.height &&
                                         glyph.inked(column, row);
                        ASSERT_EQ(glyphPixel(layout, image, 0, glyph.codes.front(), x, y), ink)
                            << static_cast<unsigned>(glyph.codes.front()) << " " << x << " " << y;
                    }
            }
        }
    }
}

} // namespace
