#pragma once

#include "glyphs/glyph_layout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The code map's arithmetic: which character a glyph stands for, and where a
// character's glyph lies, by the layout's start, first and glyphs alone, so
// that the answer never depends on where a view has scrolled.

// The offset of the font's first glyph: the layout's start, or where the
// reader starts when the layout gives none.
std::int64_t fontStart(const GlyphLayout& layout, std::int64_t readerOffset);

// The code of the glyph that starts at `glyphOffset`; none outside the font
// and for an offset between two of its glyphs.
std::optional<char32_t> codeAt(const GlyphLayout& layout, std::int64_t start, std::int64_t glyphOffset);

// Where the glyph of `code` starts; none for a code outside the font.
std::optional<std::int64_t> offsetOfCode(const GlyphLayout& layout, std::int64_t start, char32_t code);

// The code a user names: one character, or `0x41` or `U+0141` in hexadecimal;
// none for anything else or a code past 10FFFF.
std::optional<char32_t> codeNamed(std::string_view text);

// The character's UTF-8 bytes; nothing for a surrogate or a code past 10FFFF.
std::string utf8Of(char32_t code);

// The UTF-8 character at `at` (within the text), `at` moved past it; none for
// one malformed, overlong, a surrogate or past 10FFFF, `at` moved past its
// first byte alone.
std::optional<char32_t> nextUtf8Character(std::span<const std::uint8_t> text, std::size_t& at);

// Whether the code is a character worth showing beside its glyph: neither a
// control code nor a surrogate.
bool isShownCharacter(char32_t code);

// The code as the program writes codes: U+ and at least four hexadecimal digits.
std::string codeText(char32_t code);
