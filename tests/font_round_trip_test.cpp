// Fonts written out as PSF2 and as BDF and read back in: each file imported
// into a copy of the image whose font glyphs are blank gives the image's
// bytes again, every one, for fonts the tests make and for Debian's.
#include "glyphs/bdf_writer.h"
#include "glyphs/font_import.h"
#include "glyphs/psf_writer.h"
#include "tests/support/debian_fonts.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The image with every pixel of the font's glyphs cleared, its other bits as
// they were.
std::vector<std::uint8_t> blankFont(std::vector<std::uint8_t> image, const FontGlyphs& font)
{
    for (std::int64_t glyph = 0; glyph < font.count; ++glyph)
        for (int y = 0; y < font.layout.height; ++y)
            for (int x = 0; x < font.layout.width; ++x)
                setGlyphPixel(font.layout, image, font.offset(glyph), 0, x, y, false);
    return image;
}

std::vector<std::uint8_t> imported(const std::vector<std::uint8_t>& fontFile, const GlyphLayout& layout,
                                   std::vector<std::uint8_t> image)
{
    const ReadFont read = readFontFile(fontFile, "font");
    EXPECT_TRUE(read.font) << read.refusal;
    if (!read.font)
        return {};
    const ImportPlan plan = planFontImport(layout, 0, *read.font, image, "font", "the image");
    EXPECT_FALSE(plan.refusal) << plan.refusal.value_or("");
    for (const ByteWrite& write : plan.writes)
        image.at(write.index) = write.value;
    return image;
}

// Both files of the font in `image`, each imported into its blank copy.
void expectRoundTrips(const FontGlyphs& font, const std::vector<std::uint8_t>& image, const char* name)
{
    ASSERT_FALSE(fontRefusal(font, image.size(), "the image"));
    const std::vector<std::uint8_t> blank = blankFont(image, font);
    EXPECT_EQ(imported(psf2Font(font, image), font.layout, blank), image) << "PSF2";
    EXPECT_EQ(imported(bytesOf(bdfFont(font, image, name)), font.layout, blank), image) << "BDF";
}

class GeneratedFontRoundTrip : public testing::TestWithParam<std::size_t> {};

TEST_P(GeneratedFontRoundTrip, GivesTheImagesBytesBack)
{
    const std::size_t index = GetParam();
    SCOPED_TRACE(TestFonts[index].layout);
    expectRoundTrips(fontGlyphs(testFontLayout(TestFonts[index]), 0), testFontImage(index), TestFonts[index].name);
}

INSTANTIATE_TEST_SUITE_P(TestFonts, GeneratedFontRoundTrip, testing::Range<std::size_t>(0, std::size(TestFonts)),
                         [](const testing::TestParamInfo<std::size_t>& font) { return TestFonts[font.param].name; });

// Debian's X fonts, imported into an empty image by their own descent in
// rows and in pages, go out and back in unchanged.
TEST(DebianFontRoundTrip, GivesTheImagesBytesBack)
{
    for (const DebianFont& each : DebianFonts) {
        const std::string path = std::string(DebianFontFolder) + each.file;
        SCOPED_TRACE(path);
        ASSERT_TRUE(std::filesystem::exists(pathOf(path))) << "scripts/install-deps test installs it";
        const std::vector<std::uint8_t> file = readFile(path);
        const ReadFont read = readFontFile(file, path);
        ASSERT_TRUE(read.font) << read.refusal;
        const std::string shape = "width=" + std::to_string(each.width) + ",height=" + std::to_string(each.height) +
                                  ",descent=" + std::to_string(read.font->descent.value_or(0));
        for (const std::string& layoutText : {shape + ",unit=8,bits=lsb", "pages,start=3," + shape}) {
            SCOPED_TRACE(layoutText);
            const GlyphLayout layout = *parseGlyphLayout(layoutText).layout;
            const FontGlyphs font = fontGlyphs(layout, 0);
            const std::vector<std::uint8_t> empty(static_cast<std::size_t>(font.offset(font.count)));
            const std::vector<std::uint8_t> image = imported(file, layout, empty);
            ASSERT_NE(image, empty);
            expectRoundTrips(font, image, "debian");
        }
    }
}

} // namespace
