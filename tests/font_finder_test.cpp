/*
 * Hides console fonts in filler bytes, runs findFonts() on each image and measures how near the
 * top of its candidates the right answer stands. A case pairs drawing functions with layout texts;
 * imageOf() draws and places the fonts, and placeOfFont() then looks for each of them among the
 * candidates. The first test judges totals over the whole set, so a single miss does not fail it.
 * The second gives the finder filler alone and limits how often its first candidate passes for
 * likely. Both print a line per image, which shows where a total changed.
 */
#include "glyphs/font_finder.h"

#include "glyphs/glyph_layout.h"
#include "tests/support/bitmap_font.h"
#include "tests/support/font_images.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The text must be one that parseGlyphLayout() accepts, as the layout is taken out without a
// check; the text of a new case has to meet this too.
GlyphLayout layoutFrom(const char* text)
{
    return *parseGlyphLayout(text).layout;
}

// A console font's glyphs from `first` on, whole or cut to a rectangle and
// drawn larger.
std::function<BitmapFont()> glyphs(const char* font, std::int64_t first, std::int64_t count)
{
    // Nothing is drawn until the returned function is called, so building the table of cases reads
    // no font. The capture copies the pointer, not the name, which must therefore outlive the
    // function, as a string literal does.
    return [=] {
        const BitmapFont whole = consoleFont(font);
        return fontPart(whole, first, count, 0, 0, whole.width, whole.height);
    };
}

// The rectangle is in the font's own pixels, before scaling, so the case's layout must give the
// scaled size: 6 × 12 pixels drawn with scaleX 3 and scaleY 2 need width=18,height=24.
std::function<BitmapFont()> cut(const char* font, std::int64_t first, std::int64_t count, int x, int y, int width,
                                int height, int scaleX = 1, int scaleY = 1)
{
    return [=] { return fontPart(consoleFont(font), first, count, x, y, width, height, scaleX, scaleY); };
}

// The layout describes the bitmap that the function returns, after any cut, halving or scaling,
// not the console font it came from.
struct FontPart {
    std::function<BitmapFont()> glyphs;
    const char* layout;
};

// All fonts of a case go into one image. The seeds run from 1 to 38, apart from the 100 to 109 of
// the font-free images.
struct FontCase {
    const char* name;
    std::vector<FontPart> fonts;
    std::uint32_t seed;
};

// Every kind of layout the finder covers, at offsets chosen by the seeds:
// rows of 1 to 4 bytes either way round, pages with either bit at the top,
// widths 5 to 32, heights 5 to 32, 16 to 1024 glyphs, two fonts in one image.
const std::vector<FontCase>& fontCases()
{
    // Built on the first call and kept, so the returned reference stays valid. A text without
    // bits= stands for msb in the rows cases and for lsb in the pages cases, as their names say;
    // only the other order is written out.
    static const std::vector<FontCase> cases{
        {"rows 8x8 msb, 256", {{glyphs("Lat15-VGA8", 0, 256), "width=8,height=8,unit=8"}}, 1},
        {"rows 6x12 msb, 96", {{glyphs("Lat15-Terminus12x6", 32, 96), "width=6,height=12,unit=8"}}, 2},
        {"rows 8x13 msb, 128", {{glyphs("Lat15-Fixed13", 0, 128), "width=8,height=13,unit=8"}}, 3},
        {"rows 8x16 msb, 1024",
         {{[] { return joined(consoleFont("Uni2-Terminus16"), consoleFont("Uni2-TerminusBold16")); },
           "width=8,height=16,unit=8"}},
         4},
        {"rows 7x14 msb, 95", {{cut("Lat15-VGA14", 32, 95, 0, 0, 7, 14), "width=7,height=14,unit=8"}}, 5},
        {"rows 5x12 msb, 64", {{cut("Lat15-Terminus12x6", 48, 64, 0, 0, 5, 12), "width=5,height=12,unit=8"}}, 6},
        {"rows 8x14 lsb, 256", {{glyphs("Lat15-Terminus14", 0, 256), "width=8,height=14,unit=8,bits=lsb"}}, 7},
        {"rows 8x7 lsb, 128", {{cut("Lat15-VGA8", 32, 128, 0, 0, 8, 7), "width=8,height=7,unit=8,bits=lsb"}}, 8},
        {"rows 6x6 lsb, 96",
         {{[] { return halfHeight(fontPart(consoleFont("Lat15-Terminus12x6"), 32, 96, 0, 0, 6, 12)); },
           "width=6,height=6,unit=8,bits=lsb"}},
         9},
        {"rows 8x15 lsb, 64", {{glyphs("Lat15-Fixed15", 65, 64), "width=8,height=15,unit=8,bits=lsb"}}, 10},
        {"rows 5x5 lsb, 16",
         {{[] { return halfHeight(fontPart(consoleFont("Lat15-Terminus12x6"), 48, 16, 0, 1, 5, 10)); },
           "width=5,height=5,unit=8,bits=lsb"}},
         11},
        {"rows 10x18 msb, 256", {{glyphs("Lat15-Terminus18x10", 0, 256), "width=10,height=18,unit=8"}}, 12},
        {"rows 11x22 msb, 96", {{glyphs("Lat15-Terminus22x11", 32, 96), "width=11,height=22,unit=8"}}, 13},
        {"rows 16x32 msb, 128", {{glyphs("Lat15-Terminus32x16", 0, 128), "width=16,height=32,unit=8"}}, 14},
        {"rows 9x18 msb, 200", {{cut("Lat15-Terminus18x10", 32, 200, 0, 0, 9, 18), "width=9,height=18,unit=8"}}, 15},
        {"rows 12x24 lsb, 256", {{glyphs("Lat15-Terminus24x12", 0, 256), "width=12,height=24,unit=8,bits=lsb"}}, 16},
        {"rows 16x28 lsb, 96", {{glyphs("Lat15-VGA28x16", 32, 96), "width=16,height=28,unit=8,bits=lsb"}}, 17},
        {"rows 14x28 lsb, 64", {{glyphs("Lat15-Terminus28x14", 32, 64), "width=14,height=28,unit=8,bits=lsb"}}, 18},
        {"rows 10x20 lsb, 256", {{glyphs("Lat15-Terminus20x10", 0, 256), "width=10,height=20,unit=8,bits=lsb"}}, 19},
        {"rows 20x20 msb, 96",
         {{cut("Lat15-Terminus20x10", 32, 96, 0, 0, 10, 20, 2), "width=20,height=20,unit=8"}},
         20},
        {"rows 24x24 lsb, 128",
         {{cut("Lat15-Terminus24x12", 0, 128, 0, 0, 12, 24, 2), "width=24,height=24,unit=8,bits=lsb"}},
         21},
        {"rows 18x24 msb, 64",
         {{cut("Lat15-Terminus12x6", 48, 64, 0, 0, 6, 12, 3, 2), "width=18,height=24,unit=8"}},
         22},
        {"rows 32x32 msb, 96",
         {{cut("Lat15-Terminus32x16", 32, 96, 0, 0, 16, 32, 2), "width=32,height=32,unit=8"}},
         23},
        {"rows 28x28 lsb, 64",
         {{cut("Lat15-Terminus28x14", 32, 64, 0, 0, 14, 28, 2), "width=28,height=28,unit=8,bits=lsb"}},
         24},
        {"rows 30x24 lsb, 32",
         {{cut("Lat15-Terminus12x6", 65, 32, 0, 0, 6, 12, 5, 2), "width=30,height=24,unit=8,bits=lsb"}},
         25},
        {"pages 5x8 lsb, 95", {{cut("Lat15-Terminus12x6", 32, 95, 0, 2, 5, 8), "width=5,height=8,pages"}}, 26},
        {"pages 6x8 lsb, 128", {{cut("Lat15-Terminus12x6", 0, 128, 0, 2, 6, 8), "width=6,height=8,pages"}}, 27},
        {"pages 8x8 lsb, 256", {{glyphs("Lat15-VGA8", 0, 256), "width=8,height=8,pages"}}, 28},
        {"pages 8x16 lsb, 96", {{glyphs("Lat15-Terminus16", 32, 96), "width=8,height=16,pages"}}, 29},
        {"pages 12x24 lsb, 64", {{glyphs("Lat15-Terminus24x12", 32, 64), "width=12,height=24,pages"}}, 30},
        {"pages 16x32 lsb, 40", {{glyphs("Lat15-Terminus32x16", 48, 40), "width=16,height=32,pages"}}, 31},
        {"pages 8x14 msb, 256", {{glyphs("Lat15-Terminus14", 0, 256), "width=8,height=14,pages,bits=msb"}}, 32},
        {"pages 6x12 msb, 96", {{glyphs("Lat15-Terminus12x6", 32, 96), "width=6,height=12,pages,bits=msb"}}, 33},
        {"pages 5x7 msb, 26", {{cut("Lat15-VGA8", 65, 26, 0, 0, 5, 7), "width=5,height=7,pages,bits=msb"}}, 34},
        {"pages 10x20 msb, 128", {{glyphs("Lat15-Terminus20x10", 0, 128), "width=10,height=20,pages,bits=msb"}}, 35},
        {"pages 16x16 msb, 64",
         {{cut("Lat15-Terminus16", 32, 64, 0, 0, 8, 16, 2), "width=16,height=16,pages,bits=msb"}},
         36},
        {"two: rows 8x16 msb and pages 8x8 lsb",
         {{glyphs("Lat15-Terminus16", 32, 96), "width=8,height=16,unit=8"},
          {glyphs("Lat15-VGA8", 32, 96), "width=8,height=8,pages"}},
         37},
        {"two: rows 6x12 lsb and rows 12x24 msb",
         {{glyphs("Lat15-Terminus12x6", 0, 128), "width=6,height=12,unit=8,bits=lsb"},
          {glyphs("Lat15-Terminus24x12", 32, 64), "width=12,height=24,unit=8"}},
         38},
    };
    return cases;
}

// Both tests pass this same amount, 98304 bytes, so the font-free images are filled on the same
// scale as those with fonts.
constexpr std::size_t FillerBytes = 96 * 1024;

HiddenFonts imageOf(const FontCase& fontCase)
{
    std::vector<FontToPlace> fonts;
    // Here the drawing functions are called, so each call of imageOf() draws its fonts anew.
    for (const auto& [drawn, layout] : fontCase.fonts)
        fonts.push_back({drawn(), layoutFrom(layout)});
    return imageWithFonts(FillerBytes, fonts, fontCase.seed);
}

// The place of the first candidate among those found that draws the font,
// from 1; 0 when none does.
std::size_t placeOfFont(const HiddenFonts& image, const PlacedFont& font, const std::vector<FontCandidate>& found)
{
    // The match is left to drawsFont(), which gets the candidate's offset and layout; nothing here
    // asks for them to equal those the font was placed with.
    for (std::size_t place = 0; place < found.size(); ++place)
        if (drawsFont(image.bytes, font, found[place].offset, found[place].layout))
            return place + 1;
    return 0;
}

std::string described(const FontCandidate& candidate)
{
    // Room for 15 characters and the terminator; snprintf() cuts off what goes beyond. A
    // confidence of 0.876 becomes "0.88".
    char confidence[16];
    std::snprintf(confidence, sizeof confidence, "%.2f", candidate.confidence);
    return std::to_string(candidate.offset) + " " + glyphLayoutText(candidate.layout) + " ×" +
           std::to_string(candidate.glyphs) + " " + confidence;
}

} // namespace

TEST(FontFinder, FindsTheFontsOfTheSet)
{
    int firstRightAndLikely = 0, inFirstFive = 0;
    for (const FontCase& fontCase : fontCases()) {
        const HiddenFonts image = imageOf(fontCase);
        // A font without glyphs could not be found, and would count as a miss of the finder. The
        // assertion ends the whole test instead, before totals are drawn from an incomplete set.
        for (const PlacedFont& font : image.fonts)
            ASSERT_GT(font.font.glyphs(), 0) << fontCase.name << ": its console font is missing";
        const std::vector<FontCandidate> found = findFonts(image.bytes);
        // With two fonts in an image, either may be the first candidate, but both must be among
        // the first five. Places 1 and 6 give firstRight true and allInFive false.
        bool firstRight = false, allInFive = true;
        for (const PlacedFont& font : image.fonts) {
            const std::size_t place = placeOfFont(image, font, found);
            firstRight = firstRight || place == 1;
            // The lower bound matters: place 0 means not found, and would otherwise pass as within
            // five.
            allInFive = allInFive && place >= 1 && place <= 5;
        }
        // Only the first candidate's confidence counts, so together with firstRight this means
        // that the right answer leads and is likely. The empty check must come first, as front()
        // needs an element.
        const bool likely = !found.empty() && found.front().confidence >= LikelyFont;
        firstRightAndLikely += firstRight && likely ? 1 : 0;
        inFirstFive += allInFive ? 1 : 0;
        // For two fonts only the first one's offset is printed. The temporary string behind
        // c_str() lives until the end of this statement, so printf() can still read it.
        std::printf("%-40s at %lld: %s; first %s\n", fontCase.name, static_cast<long long>(image.fonts[0].offset),
                    firstRight && likely ? "first right"
                    : allInFive          ? "in first five"
                                         : "MISSED",
                    found.empty() ? "none" : described(found.front()).c_str());
    }
    const auto cases = static_cast<int>(fontCases().size());
    std::printf("first right and likely: %d of %d; right in the first five: %d of %d\n", firstRightAndLikely, cases,
                inFirstFive, cases);
    // What the finder reaches on this set now, so that no change loses any of
    // it; the aim is nine in ten first right and likely, 29 in 30 in the
    // first five.
    EXPECT_GE(firstRightAndLikely, 35);
    // Of the 38 cases, nine in ten is 34.2, which 35 reaches; 29 in 30 is 36.7, so the bar of 35
    // here lies two cases below that aim.
    EXPECT_GE(inFirstFive, 35);
}

TEST(FontFinder, FindsNoLikelyFontWhereThereIsNone)
{
    int likely = 0;
    constexpr int Images = 10;
    // Fixed seeds give the generator the same ten inputs, 100 to 109, on every run.
    for (int seed = 100; seed < 100 + Images; ++seed) {
        const std::vector<FontCandidate> found =
            findFonts(firmwareFiller(FillerBytes, static_cast<std::uint32_t>(seed)));
        // Candidates below LikelyFont are allowed here, since the test is about confidence and not
        // about an empty list.
        const bool anyLikely = !found.empty() && found.front().confidence >= LikelyFont;
        likely += anyLikely ? 1 : 0;
        std::printf("filler %d: %s\n", seed, found.empty() ? "no candidate" : described(found.front()).c_str());
    }
    std::printf("font-free images with a likely candidate: %d of %d\n", likely, Images);
    // One image in ten may mislead the finder; a second fails the test.
    EXPECT_LE(likely, 1);
}
