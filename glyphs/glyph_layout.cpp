/*
 * Reads and writes the text form of a glyph layout and finds the byte and bit behind a pixel.
 * parseGlyphLayout takes the items in whatever order they come, and only after the last one fills
 * in what depends on several keys: the bit order, the stride, then next. glyphLayoutText leaves
 * out what the parser would fill in, so a default changed in one must change in the other.
 * glyphPixel and setGlyphPixel both find their bit through glyphBit, which holds the bounds
 * checks.
 */
#include "glyphs/glyph_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

// Strides and steps stay within what a signed 32-bit size can reach, so that
// a glyph's start and a row's never overflow.
constexpr std::int64_t LargestStep = INT32_MAX;
constexpr std::int64_t CodePoints = 0x110000;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> decimalIn(std::string_view text, std::int64_t least, std::int64_t most)
{
    // from_chars would take a minus sign.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text after the digits is refused, as in '12px', and so is a number too long for 64 bits,
    // which from_chars reports as an error.
    if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> hexadecimalIn(std::string_view text, std::int64_t most)
{
    if (text.starts_with("0x") || text.starts_with("0X"))
        text.remove_prefix(2);
    // A digit must come first, which keeps out a minus sign. The cast is needed because isxdigit
    // is undefined for most negative values.
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || end != text.data() + text.size() || value > most)
        return std::nullopt;
    return value;
}

std::string hexadecimal(std::int64_t value)
{
    std::array<char, 20> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    std::string text(digits.data(), end);
    std::ranges::transform(text, text.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::optional<bool> choiceIn(std::string_view text, std::string_view yes, std::string_view no)
{
    if (text == yes)
        return true;
    if (text == no)
        return false;
    return std::nullopt;
}

// The items between the commas, trimmed; none in a blank text.
std::vector<std::string_view> itemsOf(std::string_view text)
{
    std::vector<std::string_view> items;
    if (trimmed(text).empty())
        return items;
    // The loop runs once more when a comma ends the text, so that 'pages,' gives an empty last
    // item, which the parser refuses. The views point into `text`.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        items.push_back(trimmed(text.substr(start, comma - start)));
        start = comma + 1;
    }
    return items;
}

ParsedLayout refusal(std::string message)
{
    return {std::nullopt, std::move(message)};
}

std::string quoted(std::string_view text)
{
    std::string quotedText = "'";
    quotedText.append(text);
    quotedText.append("'");
    return quotedText;
}

// The bytes a row (or a page) of the layout takes, before any padding.
std::int64_t rowBytes(const GlyphLayout& layout)
{
    if (layout.pages)
        return layout.width;
    // Rounded up to whole units: 10 pixels take 2 bytes in units of 8 bits and 4 in units of 32.
    return std::int64_t{(layout.width + layout.unitBits - 1) / layout.unitBits} * (layout.unitBits / 8);
}

int rowsOf(const GlyphLayout& layout)
{
    // A page covers 8 rows, the last perhaps in part: 30 rows take 4 pages.
    return layout.pages ? (layout.height + 7) / 8 : layout.height;
}

} // namespace

ParsedLayout parseGlyphLayout(std::string_view text)
{
    GlyphLayout layout;
    // Kept apart from the layout until the items are read, since their defaults depend on keys
    // that may still come.
    std::optional<bool> msbFirst;
    std::optional<std::int64_t> stride, next;
    bool unitOrOrderGiven = false;
    std::set<std::string, std::less<>> given;
    for (const std::string_view item : itemsOf(text)) {
        if (item.empty())
            return refusal("an empty item between commas");
        const std::size_t equals = item.find('=');
        const std::string_view key = trimmed(item.substr(0, equals));
        // Without an equals sign the value is empty, which the keys that need a value refuse.
        // pages and invert look at `equals` itself, so 'invert' is on and 'invert=' is an error.
        const std::string_view value = equals == std::string_view::npos ? "" : trimmed(item.substr(equals + 1));
        const auto wrong = [&](std::string_view rule) { return refusal(quoted(item) + ": " + std::string(rule)); };
        if (!given.emplace(key).second)
            return refusal(quoted(key) + " is given twice");

        if (key == "width" || key == "height") {
            const bool isWidth = key == "width";
            const auto number = decimalIn(value, 1, isWidth ? 64 : 256);
            if (!number)
                return wrong(isWidth ? "the width is 1 to 64 pixels" : "the height is 1 to 256 rows");
            (isWidth ? layout.width : layout.height) = static_cast<int>(*number);
        } else if (key == "unit") {
            const auto bits = decimalIn(value, 8, 32);
            if (!bits || (*bits != 8 && *bits != 16 && *bits != 32))
                return wrong("the unit is 8, 16 or 32 bits");
            layout.unitBits = static_cast<int>(*bits);
            // Noted even when the value is the default, so that unit=32 beside pages is refused
            // too.
            unitOrOrderGiven = true;
        } else if (key == "order") {
            const auto big = choiceIn(value, "be", "le");
            if (!big)
                return wrong("the order is le or be");
            layout.bigEndian = *big;
            unitOrOrderGiven = true;
        } else if (key == "bits") {
            msbFirst = choiceIn(value, "msb", "lsb");
            if (!msbFirst)
                return wrong("the bits are msb or lsb");
        } else if (key == "stride" || key == "next") {
            auto& step = key == "stride" ? stride : next;
            step = decimalIn(value, 1, LargestStep);
            if (!step)
                return wrong("a number of bytes from 1 to 2147483647");
        } else if (key == "pages" || key == "invert") {
            const auto on = equals == std::string_view::npos ? true : choiceIn(value, "on", "off");
            if (!on)
                return wrong("on or off");
            (key == "pages" ? layout.pages : layout.invert) = *on;
        } else if (key == "start") {
            layout.start = hexadecimalIn(value, UINT32_MAX);
            if (!layout.start)
                return wrong("the start is an offset from 0 to FFFFFFFF");
        } else if (key == "first") {
            const auto code = hexadecimalIn(value, CodePoints - 1);
            if (!code)
                return wrong("the first code is from 0 to 10FFFF");
            layout.first = static_cast<char32_t>(*code);
        } else if (key == "glyphs") {
            const auto count = decimalIn(value, 1, CodePoints);
            if (!count)
                return wrong("a font has 1 to 1114112 glyphs");
            layout.glyphs = *count;
        } else if (key == "descent") {
            const auto rows = decimalIn(value, 0, 255);
            if (!rows)
                return wrong("the descent is 0 to 255 rows");
            layout.descent = static_cast<int>(*rows);
        } else {
            return refusal("unknown key " + quoted(key) +
                           "; the keys are width, height, unit, order, bits, stride, next, pages, invert, start, "
                           "first, glyphs and descent");
        }
    }

    // The sum is made in 64 bits and counts the default of 256 glyphs too: first=10FFFF needs
    // glyphs=1 beside it.
    if (layout.first + layout.glyphs > CodePoints)
        return refusal("the codes from " + hexadecimal(layout.first) + " on of " + std::to_string(layout.glyphs) +
                       " glyphs run past 10FFFF");
    // Checked here because the height may come after the descent.
    if (layout.descent >= layout.height)
        return refusal(quoted("descent=" + std::to_string(layout.descent)) + ": the glyph has " +
                       std::to_string(layout.height) + " rows");

    if (layout.pages && unitOrOrderGiven)
        return refusal("pages are read a byte at a time: no unit or order goes with them");
    // Without a bits key, rows start at the most significant bit and pages have bit 0 at the top.
    layout.msbFirst = msbFirst.value_or(!layout.pages);
    const std::int64_t row = rowBytes(layout);
    layout.stride = stride.value_or(row);
    if (layout.stride < row)
        return refusal(quoted("stride=" + std::to_string(layout.stride)) + ": a row takes " + std::to_string(row) +
                       " bytes");
    // Width 8, height 16 and unit 8 give a row of 1 byte, a stride of 1 and a next of 16. A given
    // next is not held to the glyph's size, so glyphs may interleave, as with stride=16,next=1.
    layout.next = next.value_or(rowsOf(layout) * layout.stride);
    if (layout.next > LargestStep)
        return refusal(quoted("stride=" + std::to_string(layout.stride)) +
                       ": a glyph of that stride spans more than 2147483647 bytes");
    return {layout, {}};
}

std::string glyphLayoutText(const GlyphLayout& layout)
{
    // What the parser fills in for this width, height and pages alone. The result is dereferenced,
    // so the width and height must be within the parser's ranges.
    const GlyphLayout plain =
        *parseGlyphLayout("width=" + std::to_string(layout.width) + ",height=" + std::to_string(layout.height) +
                          (layout.pages ? ",pages" : ""))
             .layout;
    std::string text = "width=" + std::to_string(layout.width) + ",height=" + std::to_string(layout.height);
    const auto add = [&text](std::string_view key, const std::string& value) {
        text.append(",").append(key);
        if (!value.empty())
            text.append("=").append(value);
    };
    // The parser refuses a unit or an order beside pages, so neither is written with them.
    if (layout.pages)
        add("pages", "");
    else {
        // A row's bytes, and so the default stride, follow the unit.
        if (layout.unitBits != plain.unitBits)
            add("unit", std::to_string(layout.unitBits));
        if (layout.bigEndian)
            add("order", "be");
    }
    if (layout.msbFirst != plain.msbFirst)
        add("bits", layout.msbFirst ? "msb" : "lsb");
    // Compared with the layout's own row, not the plain one, as a unit written above changes the
    // stride the parser fills in.
    if (layout.stride != rowBytes(layout))
        add("stride", std::to_string(layout.stride));
    // The default follows the layout's stride: 16 rows at stride 2 give 32, and only a different
    // next is written.
    if (layout.next != rowsOf(layout) * layout.stride)
        add("next", std::to_string(layout.next));
    if (layout.invert)
        add("invert", "");
    // Written even when 0, since a start of 0 differs from none, which leaves the place to the
    // reader.
    if (layout.start)
        add("start", hexadecimal(*layout.start));
    if (layout.first != plain.first)
        add("first", hexadecimal(layout.first));
    if (layout.glyphs != plain.glyphs)
        add("glyphs", std::to_string(layout.glyphs));
    if (layout.descent != plain.descent)
        add("descent", std::to_string(layout.descent));
    return text;
}

std::int64_t glyphBytes(const GlyphLayout& layout)
{
    // The last row counts without its padding: 16 rows of 1 byte at stride 4 span 61 bytes, not
    // 64.
    return (rowsOf(layout) - 1) * layout.stride + rowBytes(layout);
}

std::optional<ImageBit> glyphBit(const GlyphLayout& layout, std::size_t imageSize, std::int64_t offset,
                                 std::int64_t glyph, int x, int y)
{
    // Beyond these no glyph of any layout can lie in an image, and the sums
    // below stay far from overflowing.
    if (x < 0 || x >= layout.width || y < 0 || y >= layout.height || offset < 0 || offset > std::int64_t{UINT32_MAX} ||
        glyph < 0 || glyph > INT32_MAX)
        return std::nullopt;
    // With next at most 2147483647, as the parser holds it, the product stays below 4.7e18, and 64
    // bits reach 9.2e18.
    const std::int64_t glyphStart = offset + glyph * layout.next;
    std::int64_t index = 0;
    int bit = 0;
    if (layout.pages) {
        // The division comes first, to count whole pages: x 3, y 10 and stride 8 give byte 11, and
        // bit 2 when bit 0 is at the top.
        index = glyphStart + y / 8 * layout.stride + x;
        bit = layout.msbFirst ? 7 - y % 8 : y % 8;
    } else {
        const int unitBytes = layout.unitBits / 8;
        const int place = x % layout.unitBits;
        // First the pixel's bit in the unit's number, then the byte that holds it. In the default
        // layout x 0 is bit 31, so byte 3, bit 7; in big-endian order it is byte 0, bit 7.
        const int bitOfUnit = layout.msbFirst ? layout.unitBits - 1 - place : place;
        const int byteOfUnit = layout.bigEndian ? unitBytes - 1 - bitOfUnit / 8 : bitOfUnit / 8;
        index = glyphStart + y * layout.stride + std::int64_t{x / layout.unitBits} * unitBytes + byteOfUnit;
        bit = bitOfUnit % 8;
    }
    if (index >= static_cast<std::int64_t>(imageSize))
        return std::nullopt;
    return ImageBit{static_cast<std::size_t>(index), bit};
}

std::optional<bool> glyphPixel(const GlyphLayout& layout, std::span<const std::uint8_t> image, std::int64_t offset,
                               std::int64_t glyph, int x, int y)
{
    const auto place = glyphBit(layout, image.size(), offset, glyph, x, y);
    if (!place)
        return std::nullopt;
    // This is the bit as stored; invert is left to drawnWhite.
    return (image[place->index] >> place->bit & 1) != 0;
}

bool setGlyphPixel(const GlyphLayout& layout, std::span<std::uint8_t> image, std::int64_t offset, std::int64_t glyph,
                   int x, int y, bool set)
{
    const auto place = glyphBit(layout, image.size(), offset, glyph, x, y);
    if (!place)
        return false;
    const auto mask = static_cast<std::uint8_t>(1u << place->bit);
    // The byte's other seven bits, which may belong to neighbouring pixels, stay as they are.
    image[place->index] = static_cast<std::uint8_t>(set ? image[place->index] | mask : image[place->index] & ~mask);
    return true;
}
