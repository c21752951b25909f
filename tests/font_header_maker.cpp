// Writes each test font as a C header, plain and in GFX's form, into the
// folder named first, with an index header that includes them all and puts
// their arrays in a table that C and C++ read alike.
#include "glyphs/font_export.h"
#include "tests/support/test_fonts.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: font_header_maker FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    std::string index = "#include <stdint.h>\n";
    std::string table;
    for (std::size_t font = 0; font < std::size(TestFonts); ++font) {
        const std::string name = TestFonts[font].name;
        const auto image = testFontImage(font);
        const FontGlyphs glyphs = fontGlyphs(testFontLayout(TestFonts[font]), 0);
        for (const bool gfx : {false, true}) {
            const std::string file = name + (gfx ? "Gfx" : "") + ".h";
            const FontExport written =
                exportFont(glyphs, image, name, GlyphFileType::CHeader, {gfx}, folder + "/" + file, systemFiles());
            if (written.refusal || written.outcome != FileOutcome::Done) {
                std::fprintf(stderr, "font_header_maker: %s: %s\n", file.c_str(),
                             written.refusal.value_or("not written").c_str());
                return 1;
            }
            index += "#include \"" + file + "\"\n";
        }
        table += "    {" + name + ", sizeof " + name + ", " + name + "Gfx, " + name + "GfxBitmaps, sizeof " + name +
                 "GfxBitmaps, " + name + "GfxGlyphs, &" + name + "GfxFont},\n";
    }
    index += "\nstruct TestFontHeader {\n    const uint8_t *bytes;\n    unsigned long size;\n"
             "    const uint8_t *gfxBytes;\n    const uint8_t *gfxBitmaps;\n    unsigned long gfxBitmapsSize;\n"
             "    const GFXglyph *gfxGlyphs;\n    const GFXfont *gfxFont;\n};\n\n"
             "static const struct TestFontHeader testFontHeaders[] = {\n" +
             table + "};\n";
    const std::vector<std::uint8_t> bytes(index.begin(), index.end());
    return saveBytes(bytes, folder + "/test_font_headers.h", systemFiles()) == FileOutcome::Done ? 0 : 1;
}
