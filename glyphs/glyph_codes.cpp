/*
 * Converts between codes, the offsets of glyphs and the text that names a code. codeAt and
 * offsetOfCode undo each other as long as both get the same start, the one fontStart picks.
 * codeNamed reads a code in hexadecimal or as a character, the latter through nextUtf8Character,
 * and utf8Of writes the bytes that nextUtf8Character reads back.
 */
#include "glyphs/glyph_codes.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr char32_t CodePoints = 0x110000;

bool isSurrogate(char32_t code)
{
    return code >= 0xD800 && code <= 0xDFFF;
}

std::optional<char32_t> hexadecimalCode(std::string_view digits)
{
    // Six digits are enough for 10FFFF and keep the value within 32 bits.
    if (digits.empty() || digits.size() > 6)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size() || value >= CodePoints)
        return std::nullopt;
    return static_cast<char32_t>(value);
}

// The one character UTF-8 `text` holds, well formed and shortest.
std::optional<char32_t> lonelyCharacter(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::size_t at = 0;
    const auto code = nextUtf8Character(bytes, at);
    // Bytes left over mean more than one character: 'ab' stops after 1 of its 2 bytes.
    return at == bytes.size() ? code : std::nullopt;
}

} // namespace

std::optional<char32_t> nextUtf8Character(std::span<const std::uint8_t> text, std::size_t& at)
{
    // `at` must be below the size. It moves on at once, so that a caller looping over malformed
    // text still gets ahead.
    const std::uint8_t lead = text[at++];
    if (lead < 0x80)
        return lead;
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    std::size_t next = at;
    for (std::size_t index = 1; index < length; ++index, ++next) {
        if (next >= text.size() || (text[next] & 0xC0) != 0x80)
            return std::nullopt;
        // E2 82 AC builds up as 2, 82 and 20AC.
        code = code << 6 | (text[next] & 0x3Fu);
    }
    // The least code that needs each length, indexed by length: C0 80 would decode to 0, below 80,
    // and is refused as overlong.
    constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Least[length] || code >= CodePoints || isSurrogate(code))
        return std::nullopt;
    at = next;
    return code;
}

std::int64_t fontStart(const GlyphLayout& layout, std::int64_t readerOffset)
{
    return layout.start.value_or(readerOffset);
}

std::optional<char32_t> codeAt(const GlyphLayout& layout, std::int64_t start, std::int64_t glyphOffset)
{
    const std::int64_t from = glyphOffset - start;
    // The sign is tested first, as -120 % 120 is 0 too. With next 120 and first 0x20, the glyph
    // 240 bytes past the start has code 0x22.
    if (from < 0 || from % layout.next != 0 || from / layout.next >= layout.glyphs)
        return std::nullopt;
    return static_cast<char32_t>(layout.first + from / layout.next);
}

std::optional<std::int64_t> offsetOfCode(const GlyphLayout& layout, std::int64_t start, char32_t code)
{
    if (code < layout.first || code - layout.first >= layout.glyphs)
        return std::nullopt;
    // Widened before the product, which can pass 32 bits.
    return start + std::int64_t{code - layout.first} * layout.next;
}

std::optional<char32_t> codeNamed(std::string_view text)
{
    // A digit alone is a character, not a number: '7' names code 0x37. A bare '0x' falls through
    // and is refused as two characters.
    if (text.size() > 2 &&
        (text.starts_with("0x") || text.starts_with("0X") || text.starts_with("U+") || text.starts_with("u+")))
        return hexadecimalCode(text.substr(2));
    return lonelyCharacter(text);
}

std::string utf8Of(char32_t code)
{
    std::string bytes;
    const auto add = [&bytes](char32_t value) { bytes.push_back(static_cast<char>(value)); };
    if (code >= CodePoints || isSurrogate(code))
        return bytes;
    if (code < 0x80) {
        add(code);
    } else if (code < 0x800) {
        // U+0141 becomes C5 81.
        add(0xC0 | code >> 6);
        add(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        add(0xE0 | code >> 12);
        add(0x80 | (code >> 6 & 0x3F));
        add(0x80 | (code & 0x3F));
    } else {
        add(0xF0 | code >> 18);
        add(0x80 | (code >> 12 & 0x3F));
        add(0x80 | (code >> 6 & 0x3F));
        add(0x80 | (code & 0x3F));
    }
    return bytes;
}

bool isShownCharacter(char32_t code)
{
    return code >= 0x20 && !(code >= 0x7F && code < 0xA0) && code < CodePoints && !isSurrogate(code);
}

std::string codeText(char32_t code)
{
    // Room for U+, the eight digits a 32-bit value can take and the closing zero.
    char text[12];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}
