/*
 * Turns typed text into a byte pattern and answers which byte stands at an index. Parsing first
 * looks for a stray character, then cuts the text into words at spaces and tabs, and each word
 * into pairs that add one entry to both the byte list and the mask. The first error ends it with a
 * message and no pattern, so a half-filled pattern never gets out.
 */
#include "navigation/byte_pattern.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char AnyByte = '?';

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

// A byte of UTF-8 that goes on the character before it.
bool isContinuation(char c)
{
    // Such bytes have 10 as their top bits: é is C3 A9, and A9 & C0 gives 80.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::optional<std::uint8_t> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

ParsedPattern refused(std::string error)
{
    return {std::nullopt, std::move(error)};
}

// The text at fault in quotes, then what is wrong with it.
ParsedPattern refused(std::string_view fault, std::string_view why)
{
    std::string error = "'";
    error.append(fault).append("'").append(why);
    return refused(std::move(error));
}

} // namespace

ParsedPattern BytePattern::parse(std::string_view text)
{
    // A stray character is named before the grouping is looked at, as it is
    // the likelier slip.
    const auto stray =
        std::find_if(text.begin(), text.end(), [](char c) { return !isSpace(c) && c != AnyByte && !hexDigit(c); });
    if (stray != text.end()) {
        // The whole character, which in UTF-8 may take more bytes than one.
        const auto next = std::find_if(stray + 1, text.end(), [](char c) { return !isContinuation(c); });
        return refused(std::string_view(&*stray, static_cast<std::size_t>(next - stray)),
                       " is not a hexadecimal digit.");
    }

    BytePattern pattern;
    std::size_t at = 0;
    while (at < text.size()) {
        if (isSpace(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isSpace(text[end]))
            ++end;
        const std::string_view word = text.substr(at, end - at);
        // Pairs are counted from the start of the word, so "DEA" splits into "DE" and "A", and the
        // lone "A" is refused.
        for (std::size_t i = 0; i < word.size(); i += 2) {
            const std::string_view pair = word.substr(i, 2);
            const auto high = hexDigit(pair[0]);
            const auto low = pair.size() == 2 ? hexDigit(pair[1]) : std::nullopt;
            if (high && low) {
                pattern.bytes_.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
                pattern.mask_.push_back(0xFF);
            } else if (pair == "??") {
                // The zero is needed: matches() compares the masked image byte, here always 0,
                // with this value.
                pattern.bytes_.push_back(0);
                pattern.mask_.push_back(0);
            } else {
                return refused(word, ": each byte is two hexadecimal digits, or ?? for any.");
            }
        }
        at = end;
    }
    if (pattern.bytes_.empty())
        return refused("Type the bytes to find in hexadecimal, such as DE AD BE EF.");
    // The search's Anchors skips wildcards with no bounds check until it meets a byte that must
    // match, so one has to exist.
    if (std::ranges::find(pattern.mask_, 0xFF) == pattern.mask_.end())
        return refused("?? alone matches anywhere: give at least one byte.");
    return {std::move(pattern), {}};
}

std::optional<std::uint8_t> BytePattern::byteAt(std::size_t index) const
{
    // The index is not checked and must be below size().
    if (mask_[index] == 0)
        return std::nullopt;
    return bytes_[index];
}
