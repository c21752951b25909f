/*
 * Checks the way from a layout text to an exported font: parsing the layout, mapping offsets to
 * codes and back, refusing fonts that do not fit, and writing BDF, PSF and C header files.
 * layoutOf parses the text and fontGlyphs joins the layout to a start, and the result goes with
 * the image to a writer or to exportFont. The writers return their output in memory, so most
 * checks need no disk; the last test writes to a temporary folder, with failing writes among them.
 */
#include "glyphs/bdf_writer.h"
#include "glyphs/c_header_writer.h"
#include "glyphs/font_export.h"
#include "glyphs/glyph_codes.h"
#include "glyphs/psf_writer.h"
#include "tests/support/faulty_file_access.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Throws on a bad layout, because a gtest ASSERT cannot be used in a function that returns a
// value; gtest reports the exception as a failure of the calling test.
GlyphLayout layoutOf(const char* text)
{
    const ParsedLayout parsed = parseGlyphLayout(text);
    if (!parsed.layout)
        throw std::logic_error(parsed.error);
    return *parsed.layout;
}

TEST(CodeMap, GivesCodesFromTheStartAloneAndNoneOutsideTheFont)
{
    // 8 bytes a glyph, 26 glyphs from 64 for A to Z.
    const GlyphLayout layout = layoutOf("width=8,height=8,unit=8,start=64,first=41,glyphs=26");
    // The start in the text is hexadecimal, as the first code is, while the sizes and the glyph
    // count are decimal. A start given in the layout wins over the 5 passed here, which serves
    // only when the layout has none.
    const std::int64_t start = fontStart(layout, 5);
    EXPECT_EQ(start, 0x64);
    EXPECT_EQ(fontStart(layoutOf("width=8,height=8,unit=8"), 5), 5);
    struct Case {
        std::int64_t offset;
        std::optional<char32_t> code;
    };
    // Z is the 26th glyph, at 100 + 25 * 8 = 300; 308 is one glyph past the end and 92 one before
    // the start. An offset of 3 bytes into A belongs to no code, since only a glyph's first byte
    // counts.
    const Case cases[] = {
        {0x64, U'A'},
        {0x64 + 8, U'B'},
        {0x64 + 25 * 8, U'Z'},
        {0x64 + 26 * 8, std::nullopt},
        {0x64 - 8, std::nullopt},
        {0x64 + 3, std::nullopt},
        {0, std::nullopt},
    };
    for (const Case& given : cases) {
        EXPECT_EQ(codeAt(layout, start, given.offset), given.code) << given.offset;
        // The way back is checked just for offsets that have a code, as the others have nothing to
        // look up.
        if (given.code) {
            EXPECT_EQ(offsetOfCode(layout, start, *given.code), given.offset);
        }
    }
    // @ and [ are the direct neighbours of A and Z, so a bound that is off by one shows here.
    for (const char32_t outside : {U'@', U'[', U'a', U'\0', char32_t{0x10FFFF}})
        EXPECT_EQ(offsetOfCode(layout, start, outside), std::nullopt) << static_cast<unsigned>(outside);
}

TEST(CodeMap, ReadsACharacterOrACodeAsAUserNamesIt)
{
    struct Case {
        const char* text;
        std::optional<char32_t> code;
    };
    // A single character stands for itself, even 0 or x, which could begin a code. U+110000 is one
    // past the last code. The refused byte strings are a character cut short, an overlong form of
    // U+0001 and the surrogate U+D800, none of them valid UTF-8.
    const Case cases[] = {
        {"A", U'A'},
        {"0x41", U'A'},
        {"0X41", U'A'},
        {"U+0141", 0x141},
        {"u+141", 0x141},
        {"\xC5\x81", 0x141},
        {"\xE2\x82\xAC", 0x20AC},
        {"\xF0\x9F\x98\x80", 0x1F600},
        {"x", U'x'},
        {"0", U'0'},
        {"U+10FFFF", 0x10FFFF},
        {"", std::nullopt},
        {"AB", std::nullopt},
        {"0x", std::nullopt},
        {"U+110000", std::nullopt},
        {"0xZZ", std::nullopt},
        {"U+-1", std::nullopt},
        {"\xC5", std::nullopt},
        {"\xC0\x81", std::nullopt},
        {"\xED\xA0\x80", std::nullopt},
        {"0x1234567", std::nullopt},
    };
    for (const Case& given : cases)
        EXPECT_EQ(codeNamed(given.text), given.code) << given.text;
}

TEST(CodeMap, WritesCharactersAsUtf8AndShowsOnlyPrintableOnes)
{
    EXPECT_EQ(utf8Of(U'A'), "A");
    EXPECT_EQ(utf8Of(0xE9), "\xC3\xA9");
    EXPECT_EQ(utf8Of(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(utf8Of(0x1F600), "\xF0\x9F\x98\x80");
    // A surrogate has no UTF-8 form, so the text is empty rather than three invalid bytes.
    EXPECT_EQ(utf8Of(0xD800), "");
    // Codes are padded to four digits and grow to five when they need to.
    EXPECT_EQ(codeText(U'A'), "U+0041");
    EXPECT_EQ(codeText(0x1F600), "U+1F600");
    for (const char32_t shown : {U' ', U'A', U'~', char32_t{0xA0}, char32_t{0x141}})
        EXPECT_TRUE(isShownCharacter(shown)) << static_cast<unsigned>(shown);
    for (const char32_t hidden : {U'\0', U'\n', char32_t{0x7F}, char32_t{0x85}, char32_t{0xDC00}})
        EXPECT_FALSE(isShownCharacter(hidden)) << static_cast<unsigned>(hidden);
}

TEST(FontRefusal, NamesAFontThatRunsPastTheImageOrPastTheCodes)
{
    // With 8 bytes a glyph, 12 glyphs from 4 end at exactly 100, the image's size, and 13 would
    // end at 108. A start of 0x5D is 93, so even one glyph would end at 101, and the refusal then
    // names the first glyph instead of a count that fits.
    const std::vector<std::uint8_t> image(100);
    const GlyphLayout layout = layoutOf("width=8,height=8,unit=8,start=4,glyphs=12");
    EXPECT_EQ(fontRefusal(fontGlyphs(layout, 0), image.size(), "x.bin"), std::nullopt);
    EXPECT_EQ(fontRefusal(fontGlyphs(layoutOf("width=8,height=8,unit=8,start=4,glyphs=13"), 0), image.size(), "x.bin"),
              "13 glyphs from 4 reach past the end of x.bin: 12 fit (glyphs=12).");
    EXPECT_EQ(fontRefusal(fontGlyphs(layoutOf("width=8,height=8,unit=8,start=5D"), 0), image.size(), "x.bin"),
              "The font's first glyph, at 5D, reaches past the end of x.bin.");
    // The count is raised on the glyphs themselves, so the layout text still says 1. Two glyphs
    // take 16 of the 100 bytes, which leaves the codes as the only ground for refusal.
    FontGlyphs pastTheCodes = fontGlyphs(layoutOf("width=8,height=8,unit=8,first=10FFFF,glyphs=1"), 0);
    pastTheCodes.count = 2;
    EXPECT_EQ(fontRefusal(pastTheCodes, image.size(), "x.bin"),
              "The codes of 2 glyphs from U+10FFFF run past U+10FFFF.");
}

// The lines of a text.
std::vector<std::string> linesOf(const std::string& text)
{
    // The newlines are not kept, and an empty line gives an empty string.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Compares whole lines, so that CHARS 2 is not met by CHARS 26, as a plain search in the text
// would allow.
bool hasLine(const std::string& text, const std::string& line)
{
    const auto lines = linesOf(text);
    return std::ranges::find(lines, line) != lines.end();
}

TEST(BdfWriter, DescribesTheCellTheBaselineAndTheCharset)
{
    const std::vector<std::uint8_t> image(64 * 9, 0x81);
    const GlyphLayout layout = layoutOf("width=9,height=8,unit=16,start=0,first=3F,glyphs=2,descent=2");
    const std::string bdf = bdfFont(fontGlyphs(layout, 0), image, "my-font.x");
    // A descent of 2 in 8 rows leaves an ascent of 6 and puts the box's lower edge at -2. The
    // first code, 3F, is written in decimal as 63, and the punctuation in the font's name turns
    // into spaces.
    for (const char* line :
         {"STARTFONT 2.1", "SIZE 8 72 72", "FONTBOUNDINGBOX 9 8 0 -2", "FAMILY_NAME \"my font x\"", "PIXEL_SIZE 8",
          "FONT_ASCENT 6", "FONT_DESCENT 2", "CHARSET_REGISTRY \"ISO10646\"", "CHARSET_ENCODING \"1\"",
          "DEFAULT_CHAR 63", "CHARS 2", "ENCODING 63", "ENCODING 64", "BBX 9 8 0 -2", "DWIDTH 9 0", "ENDFONT"})
        EXPECT_TRUE(hasLine(bdf, line)) << line << " in\n" << bdf;
    // 16-bit little-endian units 0x8181: pixel 0 from bit 15, pixel 8 from bit 7.
    EXPECT_TRUE(hasLine(bdf, "8180"));
    const auto properties = linesOf(bdf);
    const auto start =
        std::ranges::find_if(properties, [](const std::string& line) { return line.starts_with("STARTPROPERTIES"); });
    const auto end = std::ranges::find(properties, std::string("ENDPROPERTIES"));
    ASSERT_NE(start, properties.end());
    EXPECT_EQ(*start, "STARTPROPERTIES " + std::to_string(end - start - 1));
}

TEST(BdfWriter, ChoosesTheDefaultCharacterTheFontHas)
{
    const std::vector<std::uint8_t> image(512);
    struct Case {
        const char* layout;
        bool hasDefault;
        const char* line;
    };
    // Codes 32 to 71 include the question mark, 63, which is preferred. Codes 32 to 47 lack it but
    // have the space, 32. The capitals, 65 to 90, have neither, so the line is left out.
    const Case cases[] = {
        {"width=8,height=8,unit=8,first=20,glyphs=40", true, "DEFAULT_CHAR 63"},
        {"width=8,height=8,unit=8,first=20,glyphs=16", true, "DEFAULT_CHAR 32"},
        {"width=8,height=8,unit=8,first=41,glyphs=26", false, ""},
    };
    for (const Case& given : cases) {
        const std::string bdf = bdfFont(fontGlyphs(layoutOf(given.layout), 0), image, "f");
        EXPECT_EQ(bdf.find("DEFAULT_CHAR") != std::string::npos, given.hasDefault) << given.layout;
        if (given.hasDefault) {
            EXPECT_TRUE(hasLine(bdf, given.line)) << given.layout;
        }
    }
}

// Reads a little-endian number; four bytes must be there from the given place. The top byte is
// cast before its shift, so that a value of 0x80 or more does not run into the sign bit of an int.
std::uint32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(PsfWriter, WritesEveryTestFontsInkRowsPaddedAndItsCodes)
{
    for (std::size_t index = 0; index < std::size(TestFonts); ++index) {
        SCOPED_TRACE(TestFonts[index].name);
        const auto image = testFontImage(index);
        const FontGlyphs font = fontGlyphs(testFontLayout(TestFonts[index]), 0);
        const GlyphLayout& layout = font.layout;
        const std::vector<std::uint8_t> psf = psf2Font(font, image);
        // Rows are rounded up to whole bytes: 9 pixels take 2.
        const std::uint32_t rowBytes = static_cast<std::uint32_t>(layout.width + 7) / 8;
        const std::uint32_t glyphSize = rowBytes * static_cast<std::uint32_t>(layout.height);
        // Has to come before the reads below, which index the header and the glyphs without a
        // check. 32 is the size of the header.
        ASSERT_GE(psf.size(), 32 + font.count * glyphSize);
        EXPECT_EQ(wordAt(psf, 0), 0x864AB572u);
        EXPECT_EQ(wordAt(psf, 4), 0u);
        EXPECT_EQ(wordAt(psf, 8), 32u);
        // The flag announces a table of codes. A font from code 0 needs none, because each glyph's
        // place already is its code.
        EXPECT_EQ(wordAt(psf, 12), layout.first != 0 ? 1u : 0u);
        EXPECT_EQ(wordAt(psf, 16), font.count);
        EXPECT_EQ(wordAt(psf, 20), glyphSize);
        EXPECT_EQ(wordAt(psf, 24), static_cast<std::uint32_t>(layout.height));
        EXPECT_EQ(wordAt(psf, 28), static_cast<std::uint32_t>(layout.width));
        for (std::int64_t glyph = 0; glyph < font.count; ++glyph)
            for (int y = 0; y < layout.height; ++y)
                for (int x = 0; x < static_cast<int>(rowBytes) * 8; ++x) {
                    // The loop covers the padding as well: for a width of 9, x runs to 15, and
                    // pixels 9 to 15 must be blank. The leftmost pixel is the highest bit, so x =
                    // 9 is bit 6 of the row's second byte.
                    const std::size_t byte = 32 + static_cast<std::size_t>(glyph) * glyphSize + y * rowBytes + x / 8;
                    const bool ink = (psf[byte] >> (7 - x % 8) & 1) != 0;
                    ASSERT_EQ(ink, x < layout.width && testInk(index, glyph, x, y)) << glyph << " " << x << "," << y;
                }
        // Takes everything after the glyphs, so that stray bytes at the end fail the comparison
        // too.
        std::string table(psf.begin() + 32 + font.count * glyphSize, psf.end());
        std::string expected;
        // An entry is the character's UTF-8 and then 0xFF, a byte that UTF-8 never contains.
        if (layout.first != 0)
            for (std::int64_t glyph = 0; glyph < font.count; ++glyph)
                expected += utf8Of(font.code(glyph)) + "\xFF";
        EXPECT_EQ(table, expected);
    }
}

TEST(CHeaderWriter, CommentsEachGlyphWithItsCodeAndCharacter)
{
    // The font starts at byte 1, so the value 1 must not appear as glyph data. Four glyphs of 3
    // bytes use up the other 12 bytes, and the last one, U+0032, gets 11, 12 and 13.
    const std::vector<std::uint8_t> image = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const GlyphLayout layout = layoutOf("width=5,height=3,unit=8,start=1,first=2F,glyphs=4");
    const std::string header = cHeaderFont(fontGlyphs(layout, 0), image, "5x3 font", {});
    for (const char* line : {"#include <stdint.h>", "#ifndef FONT_5X3_FONT_H", "#define FONT_5X3_FONT_WIDTH 5",
                             "#define FONT_5X3_FONT_GLYPH_BYTES 3", "#define FONT_5X3_FONT_FIRST 0x2F",
                             "static const uint8_t font_5x3_font[FONT_5X3_FONT_COUNT * FONT_5X3_FONT_GLYPH_BYTES] = {",
                             "    /* U+002F '/' */", "    0x02, 0x03, 0x04,", "    /* U+0030 '0' */",
                             "    0x05, 0x06, 0x07,", "    /* U+0032 '2' */", "    0x0B, 0x0C, 0x0D,"})
        EXPECT_TRUE(hasLine(header, line)) << line << " in\n" << header;
    // With the default options the header holds the plain array alone, without GFX's structures.
    EXPECT_EQ(header.find("GFXfont"), std::string::npos);
}

TEST(CHeaderWriter, RefusesWhatGfxCannotHold)
{
    struct Case {
        const char* layout;
        std::int64_t count;
        std::optional<std::string> refusal;
    };
    // The pairs stand on either side of a limit. Less a descent of 1, heights of 129 and 130 leave
    // 128 and 129 rows above the baseline. A glyph of 64 by 64 takes 512 bytes, so 128 of them
    // fill 65536 exactly and 130 need 66560.
    const Case cases[] = {
        {"width=8,height=16,unit=8,first=20", 96, std::nullopt},
        {"width=8,height=16,unit=8,first=FFFF", 1, std::nullopt},
        {"width=8,height=16,unit=8,first=FFFF", 2, "GFX's codes end at U+FFFF; this font's last is U+10000."},
        {"width=8,height=129,unit=8,descent=1", 1, std::nullopt},
        {"width=8,height=130,unit=8,descent=1", 1,
         "GFX's glyphs are at most 128 rows above the baseline; these have 129."},
        {"width=64,height=64,unit=8,first=0", 128, std::nullopt},
        {"width=64,height=64,unit=8,first=0", 130, "GFX's bitmaps reach 64 KiB; these glyphs' would take 66560 bytes."},
    };
    for (const Case& given : cases) {
        FontGlyphs font = fontGlyphs(layoutOf(given.layout), 0);
        font.count = given.count;
        EXPECT_EQ(gfxRefusal(font), given.refusal) << given.layout;
    }
    // Characters that a C name cannot hold become underscores, and a name that is empty or starts
    // with a digit gets a prefix.
    EXPECT_EQ(cIdentifier("Font-8x16.v2"), "Font_8x16_v2");
    EXPECT_EQ(cIdentifier("8x16"), "font_8x16");
    EXPECT_EQ(cIdentifier(""), "font_");
}

TEST(FontExport, ChoosesTheTypeByTheExtension)
{
    struct Case {
        const char* path;
        std::optional<GlyphFileType> type;
    };
    // The case of the letters does not matter, and only the last extension of the file's own name
    // counts: a dot in a folder's name gives no type.
    const Case cases[] = {
        {"a.png", GlyphFileType::Png},
        {"dir.x/A.BDF", GlyphFileType::Bdf},
        {"a.psf", GlyphFileType::Psf},
        {"a.h", GlyphFileType::CHeader},
        {"a.H", GlyphFileType::CHeader},
        {"a.pcf", std::nullopt},
        {"a", std::nullopt},
        {"dir.bdf/a", std::nullopt},
        {"a.bdf.txt", std::nullopt},
    };
    for (const Case& given : cases)
        EXPECT_EQ(glyphFileTypeOf(given.path), given.type) << given.path;
}

TEST(FontExport, WritesNothingForAFontItRefusesAndKeepsTheOldFileOnAFailedWrite)
{
    const TemporaryFolder folder;
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    const std::string path = folder.write("font.bdf", old);
    const std::vector<std::uint8_t> image(64);
    // Nine glyphs need 72 bytes and the image has 64. The refusal comes before the file is
    // touched, so the old bytes must still be there.
    const FontGlyphs tooMany = fontGlyphs(layoutOf("width=8,height=8,unit=8,glyphs=9"), 0);
    const FontExport refused = exportFont(tooMany, image, "x.bin", GlyphFileType::Bdf, {}, path, systemFiles());
    EXPECT_EQ(refused.refusal, "9 glyphs from 0 reach past the end of x.bin: 8 fit (glyphs=8).");
    EXPECT_EQ(readFile(path), old);

    const FontGlyphs font = fontGlyphs(layoutOf("width=8,height=8,unit=8,glyphs=8"), 0);
    for (const GlyphFileType type : {GlyphFileType::Bdf, GlyphFileType::Psf, GlyphFileType::CHeader}) {
        // Made anew for each type, so that one type's fault is not used up by another.
        FaultyFileAccess failing({{FaultyFileAccess::Operation::Write, FaultyFileAccess::Fault::Fail, 1}});
        const FontExport failed = exportFont(font, image, "x.bin", type, {true}, path, failing);
        // The font itself is fine here, so the refusal stays empty and the failure shows in the
        // outcome alone.
        EXPECT_EQ(failed.refusal, std::nullopt);
        EXPECT_EQ(failed.outcome, FileOutcome::WriteFailed);
        EXPECT_EQ(readFile(path), old);
        // No half-written or temporary file may stay beside the old one.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"font.bdf"});
    }
    // The type passed decides the format, not the extension: PSF bytes go into font.bdf. This also
    // shows that a good write does replace the old file.
    const FontExport written = exportFont(font, image, "x.bin", GlyphFileType::Psf, {}, path, systemFiles());
    EXPECT_EQ(written.outcome, FileOutcome::Done);
    EXPECT_EQ(readFile(path), psf2Font(font, image));
}

} // namespace
