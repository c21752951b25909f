// Any bytes as a font file, gzip-compressed or not: PSF by its magic number,
// anything else through FreeType, as an import reads it; its glyphs imported.
#include "fuzz/font_import_checks.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkFontImport(readFontFile(std::span<const std::uint8_t>(data, size), "font"));
    return 0;
}
