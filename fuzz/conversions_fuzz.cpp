// Arbitrary text through the conversions behind the offset box and the
// favourites, read as a glyph layout, and read as a byte pattern that is then
// found in the input's own bytes: the last bytes give a fallback and an
// offset, the rest is the text.
#include "base/conversions.h"
#include "fuzz/require.h"
#include "navigation/favourite_entry.h"
#include "navigation/pattern_search.h"
#include "glyphs/glyph_layout.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace {

// A conversion's value, or the message of the ConversionError it raised. Any
// other exception escapes, and libFuzzer reports it.
struct Outcome {
    std::optional<std::int32_t> value;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

template <typename Conversion>
Outcome outcomeOf(Conversion conversion)
{
    try {
        return {conversion(), {}};
    } catch (const ConversionError& error) {
        return {std::nullopt, error.what()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // The view's offsets are never negative.
    const auto offset = input.ConsumeIntegralInRange<std::int32_t>(0, INT32_MAX);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const Outcome parsed = outcomeOf([&] { return parseInteger(text); });
    // The message is a C string: a NUL in the text ends it.
    require(parsed.value || parsed.error == ("'" + text + "' is not a valid integer value").c_str());

    require(outcomeOf([&] { return favouriteOffset(text); }) ==
            outcomeOf([&] { return parseInteger("0x" + text.substr(0, 8)); }));
    require(favouriteOffset(favouriteEntry(offset, text)) == offset);

    // A layout or a message; a layout's own text reads back as it, and every
    // pixel of a glyph of it lies inside a small image or has no byte.
    const ParsedLayout read = parseGlyphLayout(text);
    require(read.layout.has_value() == read.error.empty());
    if (read.layout) {
        const GlyphLayout& layout = *read.layout;
        require(parseGlyphLayout(glyphLayoutText(layout)).layout == layout);
        static std::array<std::uint8_t, 256> image{};
        for (int y = 0; y < layout.height; ++y) {
            for (int x = 0; x < layout.width; ++x) {
                const auto place = glyphBit(layout, image.size(), offset % 300, 0, x, y);
                require(!place || (place->index < image.size() && place->bit >= 0 && place->bit < 8));
                require(setGlyphPixel(layout, image, offset % 300, 0, x, y, true) == place.has_value());
            }
        }
    }

    // A pattern or a message; a pattern's matches in the input's bytes are
    // where a plain scan from the offset on, or before it, finds them.
    const ParsedPattern pattern = BytePattern::parse(text);
    require(pattern.pattern.has_value() == pattern.error.empty());
    if (pattern.pattern) {
        const std::span<const std::uint8_t> bytes(data, size);
        const std::size_t from = static_cast<std::size_t>(offset) % (size + 2);
        std::optional<PatternMatch> next;
        std::optional<PatternMatch> previous;
        for (std::size_t at = 0; at + pattern.pattern->size() <= size; ++at) {
            if (!pattern.pattern->matches(data + at))
                continue;
            if (at >= from && (!next || next->wrapped))
                next = PatternMatch{at, false};
            else if (at < from && !next)
                next = PatternMatch{at, true};
            if (at < from || !previous || previous->wrapped)
                previous = PatternMatch{at, at >= from};
        }
        require(findForward(bytes, *pattern.pattern, from) == next);
        require(findBackward(bytes, *pattern.pattern, from) == previous);
    }
    return 0;
}
