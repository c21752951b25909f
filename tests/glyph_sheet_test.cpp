#include "glyphs/glyph_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 2 × 2 glyphs, a byte a row, the leftmost pixel bit 7.
GlyphLayout tiny()
{
    return *parseGlyphLayout("width=2,height=2,unit=8").layout;
}

// A picture drawn as text, a line a row: W white, B black, . transparent.
SheetPicture drawn(const std::vector<std::string>& lines)
{
    const auto at = [lines](std::int64_t x, std::int64_t y) {
        return lines[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    };
    return {lines.empty() ? 0 : static_cast<std::int64_t>(lines.front().size()),
            static_cast<std::int64_t>(lines.size()), [at](std::int64_t x, std::int64_t y) { return at(x, y) == 'W'; },
            [at](std::int64_t x, std::int64_t y) { return at(x, y) == '.'; }};
}

// Without a count, a picture's width gives the glyphs a line and its cells
// their count, but for the wholly transparent ones that end its last line.
TEST(SheetOfPicture, TakesItsShapeFromThePicture)
{
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::int64_t columns, count;
        std::string refusal;
    } cases[] = {
        {"one line", {"WBWBBB", "BWWBBB"}, 3, 3, ""},
        {"two lines, the last cut short", {"WWBBWW", "WWBBWW", "BW....", "WB...."}, 3, 4, ""},
        {"a transparent cell before an opaque one counts", {"WW..BB", "WW..BB"}, 3, 3, ""},
        {"a cell transparent but for a pixel counts", {"WW....", "WW...B"}, 3, 3, ""},
        {"a transparent cell in an earlier line counts", {"WW..", "WW..", "BBBB", "BBBB"}, 2, 4, ""},
        {"one line cut short", {"WB....", "BW...."}, 3, 1, ""},
        {"a width of no whole glyph",
         {"WBWBB", "BWWBB"},
         0,
         0,
         "p.png is 5 × 2 pixels, not a whole number of glyphs of 2 × 2 pixels."},
        {"a height of no whole glyph",
         {"WB", "BW", "WW"},
         0,
         0,
         "p.png is 2 × 3 pixels, not a whole number of glyphs of 2 × 2 pixels."},
        {"no pixels", {}, 0, 0, "p.png is 0 × 0 pixels, not a whole number of glyphs of 2 × 2 pixels."},
        {"a wholly transparent last line",
         {"WBWB", "BWWB", "....", "...."},
         0,
         0,
         "The last line of glyphs in p.png is wholly transparent."},
    };
    for (const auto& each : cases) {
        const PictureSheet shaped = sheetOfPicture(tiny(), 7, drawn(each.lines), "p.png");
        EXPECT_EQ(shaped.refusal.value_or(""), each.refusal) << each.what;
        if (shaped.refusal)
            continue;
        EXPECT_EQ(shaped.sheet.columns, each.columns) << each.what;
        EXPECT_EQ(shaped.sheet.count, each.count) << each.what;
        EXPECT_EQ(shaped.sheet.offset, 7) << each.what;
        EXPECT_EQ(shaped.sheet.layout, tiny()) << each.what;
        EXPECT_EQ(shaped.sheet.pictureWidth(), static_cast<std::int64_t>(each.lines.front().size())) << each.what;
        EXPECT_EQ(shaped.sheet.pictureHeight(), static_cast<std::int64_t>(each.lines.size())) << each.what;
    }
}

// An export of five glyphs three a line leaves its last cell transparent;
// taken back without a count into an image that ends with the fifth glyph,
// it sets those five glyphs' bits and reaches past nothing.
TEST(SheetOfPicture, TakesBackAnExportCutShortAtTheImagesEnd)
{
    const SheetPicture picture = drawn({"WBBWWW", "BWBWWB", "WWBB..", "BBWB.."});
    const PictureSheet shaped = sheetOfPicture(tiny(), 0, picture, "p.png");
    ASSERT_FALSE(shaped.refusal);
    const std::vector<std::uint8_t> image(10, 0);
    const ImportPlan plan = planSheetImport(shaped.sheet, picture, image, "p.png", "the image");
    ASSERT_FALSE(plan.refusal) << *plan.refusal;
    std::vector<std::uint8_t> taken = image;
    for (const ByteWrite& write : plan.writes)
        taken[write.index] = write.value;
    EXPECT_EQ(taken, (std::vector<std::uint8_t>{0x80, 0x40, 0x40, 0x40, 0xC0, 0x80, 0xC0, 0x00, 0x00, 0x80}));
}

} // namespace
