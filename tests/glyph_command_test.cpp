// The built program's --export and --import, run as from a terminal with no
// window system to reach.
#include "glyphs/bdf_writer.h"
#include "glyphs/c_header_writer.h"
#include "glyphs/psf_writer.h"
#include "tests/support/font_images.h"
#include "tests/support/font_writer.h"
#include "tests/support/glyph_oracle.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/program_run.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_fonts.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

namespace {

// fromStdString reads the text as UTF-8, which the paths with Polish and Japanese letters below
// rely on to reach the program unchanged.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// With WindowSystem::None the glyph commands have to do their work without a display. Tests that
// need another executable call runProgram themselves.
ProgramRun run(const QStringList& arguments)
{
    return runProgram(arguments, WindowSystem::None);
}

// A command that succeeds is silent: exit code 0 and nothing on either stream. The checks are
// EXPECT, so a failure is recorded and the calling test goes on; the first one prints the error
// output, which usually tells why.
void expectDone(const ProgramRun& done)
{
    EXPECT_EQ(done.exitCode, 0) << done.errors.toStdString();
    EXPECT_EQ(done.output, "");
    EXPECT_EQ(done.errors, "");
}

// One export and what its picture must look like. `options` goes to the program, while the other
// fields restate the same glyphs for the oracle, so a change to one needs the matching change to
// the other.
struct ExportCase {
    const char* what;
    QStringList options; // besides --export and FILE
    GlyphOracle::Layout layout;
    // Kept apart from `layout` because the oracle gives the stored bit; the test applies the
    // inversion itself when it picks the colour.
    bool invert;
    std::int64_t offset;
    // `columns` is the number the picture really has, not the one asked for: three glyphs with
    // --columns 16 make a picture 3 glyphs wide.
    int count, columns;
};

TEST(GlyphCommand, ExportDrawsEachBitOfTheGlyphsAsAPixel)
{
    // The second case starts at 10F, byte 271, so 29 of the 300 bytes are left for five glyphs of
    // 8 bytes. Glyph 3 takes bytes 295 to 302 and is cut after five rows; glyph 4 starts at 303
    // and lies wholly outside.
    const ExportCase cases[] = {
        {"the defaults: one glyph of the main grid", {}, {32, 30, 4, false, false, false, 4, 120}, false, 0, 1, 1},
        {"five inverted 8 × 8 glyphs, two a line, the last past the image's end",
         {"--layout", "width=8,height=8,unit=8,bits=lsb,invert", "--offset", "10F", "--count", "5", "--columns", "2"},
         {8, 8, 1, false, true, false, 1, 8},
         true,
         0x10F,
         5,
         2},
        {"pages, fewer glyphs than the columns",
         {"--layout", "pages,width=6,height=12", "--count", "3", "--columns", "16"},
         {6, 12, 1, false, true, true, 6, 12},
         false,
         0,
         3,
         3},
    };
    const TemporaryFolder folder;
    const auto bytes = patternBytes(300);
    const std::string file = folder.write("image.bin", bytes);
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes the same name, so the later exports also show that an existing picture
        // is replaced.
        const std::string out = folder.path("glyphs.png");
        expectDone(run(QStringList{"--export", q(out)} + c.options + QStringList{q(file)}));
        const QImage picture(q(out));
        // Rounded up, so that a last line that is not full still counts: five glyphs, two a line,
        // give (5 + 1) / 2 = 3 lines.
        const int lines = (c.count + c.columns - 1) / c.columns;
        // This must stop the test on a mismatch, since the loops below take their bounds from the
        // picture and turn each pixel into a glyph by the layout's sizes.
        ASSERT_EQ(picture.size(), QSize(c.columns * c.layout.width, lines * c.layout.height));
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const int glyph = y / c.layout.height * c.columns + x / c.layout.width;
                const auto set = glyph < c.count ? GlyphOracle::pixel(c.layout, bytes, c.offset, glyph,
                                                                      x % c.layout.width, y % c.layout.height)
                                                 : std::nullopt;
                // Three outcomes: a pixel with no bit behind it, in an unused cell or past the
                // image's end, is fully transparent; otherwise a set bit is white and a clear one
                // black, swapped when the layout inverts.
                const QRgb expected = !set ? qRgba(0, 0, 0, 0) : *set != c.invert ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                ASSERT_EQ(picture.pixel(x, y), expected) << x << "," << y;
            }
        }
        // The exact list of the folder also rules out a temporary file left beside the picture.
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"glyphs.png", "image.bin"}));
    }
}

// The extension chooses the file's type; the font is the layout's, `glyphs`
// of them from its start, which --offset gives where the layout does not, or
// --count of them.
TEST(GlyphCommand, ExportWritesTheLayoutsFontByTheFilesExtension)
{
    const TemporaryFolder folder;
    // The cases below need a font whose layout has a start of 14 hex and a glyph count: "Font.H"
    // passes that start as --offset and must still give the same font. Another index needs another
    // offset there.
    const std::size_t index = 4;
    const auto image = testFontImage(index);
    const GlyphLayout layout = testFontLayout(TestFonts[index]);
    const std::string file = folder.write("image.bin", image);
    const QString layoutText = TestFonts[index].layout;
    GlyphLayout withoutStart = layout;
    // Without its start the layout leaves the font's place to --offset, which the "Font.H" case
    // needs.
    withoutStart.start.reset();
    struct Case {
        const char* name;
        QStringList options;
        std::int64_t count;
    };
    // "Font.H" also shows that the extension's case does not matter. In "font_gfx.h" the offset 99
    // must have no effect, because the layout there keeps its start.
    const Case cases[] = {
        {"font.bdf", {"--layout", layoutText}, layout.glyphs},
        {"font.psf", {"--layout", layoutText, "--count", "3"}, 3},
        {"Font.H", {"--layout", q(glyphLayoutText(withoutStart)), "--offset", "14"}, layout.glyphs},
        {"font_gfx.h", {"--layout", layoutText, "--gfx", "--offset", "99"}, layout.glyphs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = folder.path(c.name);
        expectDone(run(QStringList{"--export", q(out)} + c.options + QStringList{q(file)}));
        // The 0 is the offset to use for a layout without a start; this one has its own. The count
        // is then set by hand, as --count would.
        FontGlyphs font = fontGlyphs(layout, 0);
        font.count = c.count;
        // The font's name inside the file is the file's name up to its first dot, its case kept:
        // "Font.H" gives "Font".
        const std::string name = std::string(c.name).substr(0, std::string(c.name).find('.'));
        const std::vector<std::uint8_t> written = readFile(out);
        const std::string text(written.begin(), written.end());
        // The expected files come from the writers called directly, so this checks how the command
        // picks and calls them, not the formats. The last branch takes both headers, and --gfx
        // among the options decides which kind is expected.
        if (std::string(c.name).ends_with(".bdf"))
            EXPECT_EQ(text, bdfFont(font, image, name));
        else if (std::string(c.name).ends_with(".psf"))
            EXPECT_EQ(written, psf2Font(font, image));
        else
            EXPECT_EQ(text, cHeaderFont(font, image, name, {c.options.contains("--gfx")}));
    }
}

// Glyphs of 8 × 4 pixels, a byte a row and every other byte skipped.
QStringList gappedGlyphs(const QString& more = {})
{
    // A glyph is 4 rows of 2 bytes, so the five take 40 bytes from byte 10, up to byte 49. Three
    // columns make two lines, whose sixth cell holds no glyph. `more` is appended to the layout
    // text and so has to begin with a comma.
    return {"--layout", "width=8,height=4,unit=8,stride=2" + more, "--offset", "0a", "--count", "5", "--columns", "3"};
}

TEST(GlyphCommand, ImportTakesTheGlyphsBitsIntoACopyAndLeavesTheRest)
{
    const TemporaryFolder folder;
    // The different second arguments are meant to give two different patterns, so that a byte
    // taken from the source can be told from one the target had.
    const auto source = patternBytes(100, 1);
    const auto target = patternBytes(100, 2);
    const std::string sourceFile = folder.write("source.bin", source);
    const std::string targetFile = folder.write("target.bin", target);
    const std::string png = folder.path("glyphs.png");
    const std::string copy = folder.path("copy.bin");
    auto expected = target;
    // Steps by the stride of 2: bytes 10, 12 and so on to 48 come from the source, 20 in all. The
    // skipped bytes between them, and those before and after the glyphs, stay the target's.
    for (std::size_t index = 0x0A; index < 0x0A + 5 * 8; index += 2)
        expected[index] = source[index];
    // Inverting on both the way out and the way in cancels, so both passes expect the same bytes.
    // The plain pass has to come last, because the edit below works on the picture it leaves
    // behind.
    for (const QString invert : {",invert", ""}) {
        SCOPED_TRACE(invert.toStdString());
        expectDone(run(QStringList{"--export", q(png)} + gappedGlyphs(invert) + QStringList{q(sourceFile)}));
        expectDone(run(QStringList{"--import", q(png), "--output", q(copy)} + gappedGlyphs(invert) +
                       QStringList{q(targetFile)}));
        EXPECT_EQ(readFile(copy), expected);
        // With a separate --output the file that is copied must stay as it was.
        EXPECT_EQ(readFile(targetFile), target);
    }

    // Into the file itself, from the plain picture edited elsewhere: light grey
    // sets a bit, dark grey clears one.
    QImage edited(q(png));
    // In an indexed format QImage::setPixel takes an index into the colour table, not a colour, so
    // the picture is first given a format that holds colours directly.
    edited = edited.convertToFormat(QImage::Format_RGB32);
    edited.setPixel(0, 0, qRgb(140, 140, 140));
    edited.setPixel(1, 0, qRgb(110, 110, 110));
    ASSERT_TRUE(edited.save(q(png)));
    // The first pixel of a row is the byte's highest bit, so pixel 0 sets 0x80 and pixel 1 clears
    // 0x40. A byte 0x5A would become 0xDA and then 0x9A.
    expected[0x0A] = static_cast<std::uint8_t>((expected[0x0A] | 0x80) & ~0x40);
    expectDone(
        run(QStringList{"--import", q(png), "--output", q(targetFile)} + gappedGlyphs() + QStringList{q(targetFile)}));
    EXPECT_EQ(readFile(targetFile), expected);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"copy.bin", "glyphs.png", "source.bin", "target.bin"}));
}

// A font file, by its name's ending, goes into the glyphs of its codes in the
// layout's code map, from --offset unless the layout has a start.
TEST(GlyphCommand, ImportWritesAFontFilesGlyphsAtTheirCodes)
{
    const TemporaryFolder folder;
    // Each row of eight characters is one byte, '#' a set bit with the leftmost highest:
    // "#......#" is 0x81 and "...##..." is 0x18. Code 0x42 is left out on purpose, so that its
    // place in the image can be seen to stay untouched.
    const std::vector<FontWriter::Glyph> glyphs = {
        {{0x41}, {"#......#", "........", "...##...", "#......#"}, 0, -1},
        {{0x43}, {"########", "#......#", "#......#", "########"}, 0, -1},
    };
    const std::string bdf = folder.write("font.bdf", FontWriter::bytesOf(FontWriter::bdf(glyphs, 3, 1)));
    // The upper-case ending checks that a font file is recognised whatever the case of its name.
    const std::string psf = folder.write("font.PSFU", FontWriter::psf2(glyphs, true));
    const std::string image = folder.write("image.bin", std::vector<std::uint8_t>(20, 0x5A));
    const std::string copy = folder.path("copy.bin");
    // The glyph of 0x41 belongs at bytes 4 to 7 and that of 0x43 at 12 to 15. Bytes 8 to 11, where
    // 0x42 would go, keep 0x5A like the rest.
    std::vector<std::uint8_t> expected(20, 0x5A);
    for (const std::size_t row : {0, 3})
        expected[4 + row] = 0x81;
    expected[4 + 1] = 0x00;
    expected[4 + 2] = 0x18;
    for (const std::size_t row : {0, 3})
        expected[12 + row] = 0xFF;
    for (const std::size_t row : {1, 2})
        expected[12 + row] = 0x81;
    // Both layouts lead to the same bytes. With first=40 and offset 0, code 0x41 is glyph 1, at 1
    // * 4 = 4, and 0x43 is glyph 3, at 12. With first=41 and start=4, they are glyphs 0 and 2, at
    // 4 and 4 + 2 * 4 = 12, and the --offset 0 given beside the start is passed over.
    for (const auto& [font, layout] : {std::pair{bdf, "width=8,height=4,unit=8,stride=1,next=4,first=40,descent=1"},
                                       std::pair{psf, "width=8,height=4,unit=8,stride=1,next=4,first=41,start=4"}}) {
        SCOPED_TRACE(font);
        expectDone(run({"--import", q(font), "--output", q(copy), "--layout", layout, "--offset", "0", q(image)}));
        EXPECT_EQ(readFile(copy), expected);
    }
    // From the offset, without a start.
    expectDone(run({"--import", q(bdf), "--output", q(copy), "--layout",
                    "width=8,height=4,unit=8,stride=1,next=4,first=41,descent=1", "--offset", "4", q(image)}));
    EXPECT_EQ(readFile(copy), expected);

    const std::string notAFont = folder.write("not.bdf", FontWriter::bytesOf("STARTFONT nonsense\n"));
    const std::string out = folder.path("out.bin");
    // The refusals for a file that is no font, a code outside the layout's map, a glyph larger
    // than the cell, and a file that cannot be opened. In the second, 256 glyphs from U+0042 end
    // at 0x42 + 0xFF = 0x141.
    const struct {
        QStringList arguments;
        QString message;
    } refusals[] = {
        {{"--import", q(notAFont), "--output", q(out), q(image)},
         q(notAFont) + " is no font that this program reads (PSF, BDF or PCF)."},
        {{"--import", q(bdf), "--output", q(out), "--layout", "width=8,height=4,unit=8,stride=1,next=4,first=42",
          q(image)},
         "U+0041 in " + q(bdf) + " lies outside the codes U+0042 to U+0141 (first=42, glyphs=256)."},
        {{"--import", q(bdf), "--output", q(out), "--layout", "width=7,height=4,unit=8,stride=1,next=4,first=41",
          q(image)},
         "U+0041 in " + q(bdf) + " is 8 × 4 pixels, larger than the layout's 7 × 4 cell."},
        {{"--import", q(folder.path("missing.psf")), "--output", q(out), q(image)},
         q(folder.path("missing.psf")) + ": Błąd otwarcia pliku!"},
    };
    for (const auto& refusal : refusals) {
        const ProgramRun refused = run(refusal.arguments);
        EXPECT_EQ(refused.exitCode, 1) << refusal.message.toStdString();
        EXPECT_EQ(refused.errors, "kavrel-font-editor: " + refusal.message + "\n");
    }
    // Checked once for the whole table, since each refusal names the same output.
    EXPECT_FALSE(std::filesystem::exists(pathOf(out)));
    EXPECT_EQ(readFile(image), std::vector<std::uint8_t>(20, 0x5A));
}

// The command line is one: Qt's options go with the glyph commands too, unused
// there, and their options take one dash as well as two, as Qt's do.
TEST(GlyphCommand, TakesQtsOptionsAndOneDash)
{
    const TemporaryFolder folder;
    const auto bytes = patternBytes(200);
    const std::string file = folder.write("image.bin", bytes);
    const std::string png = folder.path("glyphs.png");
    const std::string copy = folder.path("copy.bin");
    // The values "fusion" and "offscreen" must be taken with their options; read as plain
    // arguments, they would count as further FILE names.
    expectDone(run({"-style", "fusion", "--export", q(png), "-platform", "offscreen", q(file)}));
    // One glyph by the default layout covers the first 120 bytes. Bringing back its own picture
    // changes nothing, so the copy must equal all 200 bytes of the image. The "=" form of giving a
    // value is tried here as well.
    expectDone(run({"-import", q(png), "-output=" + q(copy), "-reverse", q(file)}));
    EXPECT_EQ(readFile(copy), bytes);
    const ProgramRun refused = run({"-style", "fusion", "--export", q(png), "--bogus", q(file)});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.errors, "kavrel-font-editor: Unknown option 'bogus'.\n");
}

// Names that no ANSI code page holds reach Windows whole, as the window's
// loads and saves do.
TEST(GlyphCommand, NamesOutsideTheAnsiCodePageNameTheirFiles)
{
    const TemporaryFolder folder;
    const auto bytes = patternBytes(200);
    const std::string file = folder.write("żółć 字体.bin", bytes);
    const std::string png = folder.path("znaki フォント.png");
    const std::string copy = folder.path("kopia 字体.bin");
    expectDone(run({"--export", q(png), q(file)}));
    expectDone(run({"--import", q(png), "--output", q(copy), q(file)}));
    EXPECT_EQ(readFile(copy), bytes);
    // Comparing the whole list shows that the files got exactly these names: a name with letters
    // replaced on the way would appear here as another entry.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"kopia 字体.bin", "znaki フォント.png", "żółć 字体.bin"}));
}

TEST(GlyphCommand, RefusesOnTheErrorOutputAndWritesNothing)
{
    const TemporaryFolder folder;
    const std::string file = folder.write("image.bin", patternBytes(100));
    const std::string png = folder.path("glyphs.png");
    // Makes the picture that the import refusals need: four glyphs of 8 × 8 in one line, 32 × 8
    // pixels.
    expectDone(run({"--export", q(png), "--layout", "width=8,height=8,unit=8", "--count", "4", q(file)}));
    const QString p = q(png), f = q(file), out = q(folder.path("out.png"));
    // A folder under a picture's name: the export to it gets past the check of the extension and
    // fails at opening the file.
    std::filesystem::create_directory(pathOf(folder.path("folder.png")));

    struct Refusal {
        QStringList arguments;
        QString message;
    };
    // Some of the numbers: offset 50 is byte 80, so glyph 2 would take bytes 96 to 103 of 100.
    // Start 20 is byte 32, which leaves 68 bytes, room for 8 whole glyphs of 8. The picture too
    // large to make is 2147483647 glyphs of 30 rows in one column, 64424509410 rows, more than 32
    // bits can hold.
    const Refusal refusals[] = {
        {{"--export", out, "--layout", "unit=12", f}, "--layout: 'unit=12': the unit is 8, 16 or 32 bits."},
        {{"--import", p, "--output", out, "--layout", "width=8,height=8,unit=8", "--count", "2", f},
         p + " is 32 × 8 pixels where the glyphs make 16 × 8 (2 of 8 × 8 pixels, 2 a line)."},
        {{"--import", p, "--output", out, "--layout", "width=8,height=8,unit=8", "--count", "4", "--offset", "50", f},
         "Glyph 2 reaches past the end of " + f + ", which holds 100 bytes."},
        {{"--import", q(file), "--output", out, f}, f + ": Unsupported image format"},
        {{"--export", q(folder.path("folder.png")), f}, q(folder.path("folder.png")) + ": Błąd otwarcia pliku!"},
        {{"--export", q(folder.path("missing/out.png")), f},
         q(folder.path("missing/out.png")) + ": Błąd otwarcia pliku!"},
        {{"--export", out, q(folder.path("missing.bin"))}, q(folder.path("missing.bin")) + ": Błąd otwarcia pliku!"},
        {{"--export", out, "--offset", "1G", f}, "--offset '1G' is not an offset of 1 to 8 hexadecimal digits."},
        {{"--export", out, "--offset", "123456789", f},
         "--offset '123456789' is not an offset of 1 to 8 hexadecimal digits."},
        {{"--export", out, "--count", "0", f}, "--count '0' is not a number of glyphs from 1 to 2147483647."},
        {{"--export", out, "--columns", "-2", f}, "--columns '-2' is not a number of glyphs from 1 to 2147483647."},
        {{"--export", out, "--import", p, f}, "Give one of --export, --import or --find-fonts."},
        {{"--layout", "width=8", f}, "Give one of --export, --import or --find-fonts."},
        {{"--find-fonts", f, "--export", out}, "Give one of --export, --import or --find-fonts."},
        {{"--find-fonts", f, "--layout", "width=8"},
         "--layout goes with --export or --import; --find-fonts takes --count alone."},
        {{"--find-fonts", f, f}, "--find-fonts names its FILE; name no other."},
        {{"--find-fonts", f, "--count", "0"}, "--count '0' is not a number of glyphs from 1 to 2147483647."},
        {{"--find-fonts", q(folder.path("missing.bin"))}, q(folder.path("missing.bin")) + ": Błąd otwarcia pliku!"},
        {{"--import", p, f}, "--import needs --output NEW, where the copy goes."},
        {{"--export", out, "--output", out, f}, "--output goes with --import; --export writes its own file."},
        {{"--export", out}, "Name one FILE, the image the glyphs are in."},
        {{"--export", out, "--count", "2147483647", "--columns", "1", f},
         "A PNG of 32 × 64424509410 pixels is too large to make."},
        {{"--export"}, "Missing value after '--export'."},
        {{"--export", q(folder.path("glyphs.txt")), f},
         "--export " + q(folder.path("glyphs.txt")) +
             ": the file's extension chooses its type: .png, .bdf, .psf or .h."},
        {{"--export", out, "--gfx", f}, "--gfx goes with --export to a C header (.h)."},
        {{"--export", q(folder.path("font.bdf")), "--layout", "width=8,height=8,unit=8,start=20", f},
         "256 glyphs from 20 reach past the end of " + f + ": 8 fit (glyphs=8)."},
        {{"--export", q(folder.path("font.h")), "--gfx", "--layout", "width=8,height=8,unit=8,first=FFFF,glyphs=2",
          "--count", "2", f},
         "GFX's codes end at U+FFFF; this font's last is U+10000."},
    };
    for (const Refusal& refusal : refusals) {
        const ProgramRun refused = run(refusal.arguments);
        EXPECT_EQ(refused.exitCode, 1) << refusal.message.toStdString();
        // Messages go to the error output alone, so that a caller reading the standard output
        // never takes one for a result.
        EXPECT_EQ(refused.output, "");
        EXPECT_EQ(refused.errors, "kavrel-font-editor: " + refusal.message + "\n");
    }
    // Holds for the whole table: no refused command may leave its output behind, not even an empty
    // file. The folder and the picture are those made above.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"folder.png", "glyphs.png", "image.bin"}));
}

// A picture of nothing but transparent pixels is no export; glyphs partly in
// the image draw what they have.
TEST(GlyphCommand, ExportRefusesGlyphsThatAllLiePastTheImagesEnd)
{
    struct Case {
        const char* what;
        QStringList options;
        bool refused;
    };
    // The image is 100 bytes, 64 in hex. From 62 the bytes 98 and 99 are in the image but hold
    // none of the five pixels, so what counts is whether a pixel can be drawn, not where the glyph
    // starts. From 63 a single byte is enough. From 5C the first glyph takes bytes 92 to 99 and
    // just fits.
    const Case cases[] = {
        {"from the image's end", {"--offset", "64", "--count", "3"}, true},
        {"far past it", {"--offset", "FFFFFFFF"}, true},
        {"from its last byte, which holds none of the pixels",
         {"--offset", "62", "--layout", "width=5,height=1"},
         true},
        {"from its last byte, which holds some", {"--offset", "63"}, false},
        {"the first of three in it", {"--offset", "5C", "--layout", "width=8,height=8,unit=8", "--count", "3"}, false},
    };
    const TemporaryFolder folder;
    const std::string file = folder.write("image.bin", patternBytes(100));
    const std::string png = folder.path("glyphs.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun exported = run(QStringList{"--export", q(png)} + c.options + QStringList{q(file)});
        if (c.refused) {
            EXPECT_EQ(exported.exitCode, 1);
            EXPECT_EQ(exported.errors,
                      "kavrel-font-editor: Every glyph lies past the end of " + q(file) + ", which holds 100 bytes.\n");
            EXPECT_EQ(folder.entries(), std::vector<std::string>{"image.bin"});
        } else {
            expectDone(exported);
            EXPECT_FALSE(QImage(q(png)).isNull());
            // Removed so that a refused case can expect the image alone in the folder, whatever
            // the order of the cases.
            std::filesystem::remove(pathOf(png));
        }
    }
}

// An output that is the very file read from, under any name, would destroy
// it; the file layer knows it by its identity, not by its name.
TEST(GlyphCommand, RefusesAnOutputThatIsTheFileItReads)
{
    const TemporaryFolder folder;
    const auto bytes = patternBytes(200);
    const std::string file = folder.write("image.bin", bytes);
    const std::string png = folder.path("glyphs.png");
    expectDone(run({"--export", q(png), q(file)}));
    // Kept to show later that the refused imports left the picture's bytes alone.
    const auto picture = readFile(png);
    std::filesystem::create_hard_link(pathOf(file), pathOf(folder.path("image link.bin")));
    std::filesystem::create_hard_link(pathOf(png), pathOf(folder.path("glyphs link.png")));
    // The names the folder must hold after each refusal. It is replaced below where symbolic links
    // are made too.
    std::vector<std::string> entries{"glyphs link.png", "glyphs.png", "image link.bin", "image.bin"};
    struct Name {
        const char* what;
        std::string image, picture; // names of image.bin and of glyphs.png
    };
    // Each entry gives one way to name both files, so the loop can try the export against the
    // image and the import against the picture.
    std::vector<Name> names{{"the same name", file, png},
                            {"another way to the folder", folder.path("./image.bin"), folder.path("./glyphs.png")},
                            {"a hard link", folder.path("image link.bin"), folder.path("glyphs link.png")}};
#ifndef _WIN32
    // Windows's symbolic links need a privilege; Wine's are not NTFS's.
    std::filesystem::create_symlink(pathOf(file), pathOf(folder.path("image symlink.bin")));
    std::filesystem::create_symlink(pathOf(png), pathOf(folder.path("glyphs symlink.png")));
    names.push_back({"a symbolic link", folder.path("image symlink.bin"), folder.path("glyphs symlink.png")});
    entries = {"glyphs link.png", "glyphs symlink.png", "glyphs.png",
               "image link.bin",  "image symlink.bin",  "image.bin"};
#endif
    for (const Name& name : names) {
        SCOPED_TRACE(name.what);
        // The export is aimed at the image it reads from, and the import below at the picture it
        // reads from. Both must be refused before anything is opened for writing, since opening
        // could already empty the file.
        const ProgramRun exported = run({"--export", q(name.image), q(file)});
        EXPECT_EQ(exported.exitCode, 1);
        EXPECT_EQ(exported.errors, "kavrel-font-editor: " + q(name.image) + " is the image " + q(file) +
                                       " itself; write the glyphs to another file.\n");
        const ProgramRun imported = run({"--import", q(png), "--output", q(name.picture), q(file)});
        EXPECT_EQ(imported.exitCode, 1);
        EXPECT_EQ(imported.errors, "kavrel-font-editor: --output " + q(name.picture) + " is the PNG " + q(png) +
                                       " itself; write the copy to another file.\n");
        EXPECT_EQ(readFile(file), bytes);
        EXPECT_EQ(readFile(png), picture);
        EXPECT_EQ(folder.entries(), entries);
    }
    // The copy may still go over the image itself, under any of its names.
    expectDone(run({"--import", q(png), "--output", q(names.back().image), q(file)}));
    EXPECT_EQ(readFile(file), bytes);
}

#ifndef _WIN32
// POSIX permissions; Windows's read-only attribute is windows_files_test.cpp's.
TEST(GlyphCommand, AnOutputInAFolderWithoutWritePermissionIsNotWritten)
{
    const TemporaryFolder folder;
    OrdinaryUser::own(folder.path(""));
    const std::string file = folder.write("image.bin", patternBytes(200));
    const std::string png = folder.path("glyphs.png");
    // Done while the folder can still be written, to give the import below a picture to read; what
    // it then fails on is its output, not its input.
    expectDone(run({"--export", q(png), q(file)}));
    const std::string locked = folder.path("locked");
    ::mkdir(locked.c_str(), 0755);
    OrdinaryUser::own(locked);
    OrdinaryUser::own(file);
    OrdinaryUser::own(png);
    ::chmod(locked.c_str(), 0555);
    // The runs below start this copy instead of the program in its usual place, which an ordinary
    // user may not be able to reach.
    const QString program = q(OrdinaryUser::copyToRun(KFE_PROGRAM, folder.path("")));
    const QString lockedPng = q(locked + "/glyphs.png"), lockedCopy = q(locked + "/copy.bin");
    {
        // Root is not held back by permission bits, so the two runs need an ordinary user. The
        // block ends this object's life before the folder's permissions are given back.
        const OrdinaryUser nobody;
        const ProgramRun exported = runProgram({"--export", lockedPng, q(file)}, WindowSystem::None, {}, program);
        const ProgramRun imported =
            runProgram({"--import", q(png), "--output", lockedCopy, q(file)}, WindowSystem::None, {}, program);
        EXPECT_EQ(exported.exitCode, 1);
        EXPECT_EQ(exported.errors, "kavrel-font-editor: " + lockedPng + ": Błąd otwarcia pliku!\n");
        EXPECT_EQ(imported.exitCode, 1);
        EXPECT_EQ(imported.errors, "kavrel-font-editor: " + lockedCopy + ": Błąd otwarcia pliku!\n");
    }
    ::chmod(locked.c_str(), 0755);
    // Neither command may leave a file in the folder, not even a partial or temporary one.
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}
#endif

} // namespace

// Each line a candidate, its offset, layout and count as --export takes them;
// a file without a font says so on the error output alone.
TEST(GlyphCommand, FindFontsListsCandidatesThatExportTakes)
{
    const TemporaryFolder folder;
    const BitmapFont fixed = consoleFont("Lat15-Fixed13");
    // Hides 128 glyphs of 8 × 13 pixels, a byte a row, in an image of 96 KiB. `hidden` keeps the
    // fonts beside the bytes, so the best candidate can be compared with what was put in.
    const HiddenFonts hidden = imageWithFonts(
        96 * 1024, {{fontPart(fixed, 0, 128, 0, 0, 8, 13), *parseGlyphLayout("width=8,height=13,unit=8").layout}}, 3);
    const std::string file = folder.write("image.bin", hidden.bytes);

    const ProgramRun found = run({"--find-fonts", q(file), "--count", "3"});
    ASSERT_EQ(found.exitCode, 0) << found.errors.toStdString();
    EXPECT_EQ(found.errors, "");
    // The output ends in a newline, which would otherwise give an empty last line with too few
    // fields.
    const QStringList lines = found.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Has to stop the test when nothing is found, because lines.front() below needs a line. The
    // upper bound is the --count given.
    ASSERT_GE(lines.size(), 1);
    EXPECT_LE(lines.size(), 3);
    for (const QString& line : lines) {
        // The fields are the offset in hex, the layout's text, the number of glyphs and a score
        // with two decimals. The score's pattern allows 0.00 to 1.00, and the check after it
        // raises the lowest to 0.1.
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 4) << line.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(fields[0]).hasMatch())
            << line.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^(0\\.[0-9][0-9]|1\\.00)$")).match(fields[3]).hasMatch())
            << line.toStdString();
        EXPECT_GE(fields[3].toDouble(), 0.1);
        const std::string png = folder.path("glyphs.png");
        // The fields go back just as printed, so a change to how candidates are written must keep
        // to what --offset, --layout and --count accept.
        expectDone(
            run({"--export", q(png), "--offset", fields[0], "--layout", fields[1], "--count", fields[2], q(file)}));
        std::filesystem::remove(pathOf(png));
    }
    // The first line is taken as the best candidate and must draw the hidden font; the lines after
    // it need only be exportable.
    const QStringList best = lines.front().split(QLatin1Char('\t'));
    EXPECT_TRUE(drawsFont(hidden.bytes, hidden.fonts.front(), best[0].toLongLong(nullptr, 16),
                          *parseGlyphLayout(best[1].toStdString()).layout))
        << lines.front().toStdString();

    // Finding nothing is not a failure: the exit code stays 0 and the standard output empty, so
    // expectDone, which wants no message at all, does not fit here.
    const std::string filler = folder.write("filler.bin", firmwareFiller(64 * 1024, 3));
    const ProgramRun none = run({"--find-fonts", q(filler)});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.output, "");
    EXPECT_EQ(none.errors, "kavrel-font-editor: no font found in the image.\n");
}
