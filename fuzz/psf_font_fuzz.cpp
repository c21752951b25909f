// Any bytes with a PSF magic number as a PSF font, and its glyphs imported.
#include "fuzz/font_import_checks.h"
#include "glyphs/psf_font.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    if (!isPsfFont(bytes))
        return 0;
    checkFontImport(readPsfFont(bytes, "font"));
    return 0;
}
