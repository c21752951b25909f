#pragma once

#include <array>
#include <cstdint>

// What a PC Screen Font of version 2 says of itself, for its reader and its
// writer alike.
inline constexpr std::array<std::uint8_t, 4> Psf2Magic{0x72, 0xb5, 0x4a, 0x86};
inline constexpr std::uint32_t Psf2HeaderBytes = 32;
// The header's flag for a Unicode table after the glyphs.
inline constexpr std::uint32_t Psf2HasTable = 0x01;
// Ends each glyph's codes in the table.
inline constexpr std::uint8_t Psf2TableEnd = 0xFF;
