/*
 * Parses a search text into bytes and wildcards, and finds such a pattern in an image by trying
 * every start. Parsing returns either a pattern or the message that refuses the text, and the
 * order of its checks decides which message a text with several mistakes gets.
 */
#include "tests/support/pattern_reference.h"

#include <algorithm>
#include <sstream>

namespace {

// Gives 0 to 15, or -1 for any other character; 'C' is first lowered to 'c' and gives 12.
int digitValue(char c)
{
    const std::string digits = "0123456789abcdef";
    const auto at = digits.find(static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// The whole character that starts at `at`, however many bytes UTF-8 gives it.
std::string characterAt(const std::string& text, std::size_t at)
{
    // UTF-8 continuation bytes have 10 as their top bits, so a two-byte letter is quoted whole in
    // the message.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return text.substr(at, end - at);
}

// Reads without a bounds check: `start` plus the pattern's length must not pass the image's end.
bool matchesAt(std::span<const std::uint8_t> image, const ReferencePattern& pattern, std::size_t start)
{
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] && image[start + i] != *pattern[i])
            return false;
    return true;
}

} // namespace

ReferenceParse parseByTheRules(const std::string& text)
{
    // The whole text is checked first, so "4G1" is refused for its G and not for its odd length.
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] != ' ' && text[at] != '?' && digitValue(text[at]) < 0)
            return {std::nullopt, "'" + characterAt(text, at) + "' is not a hexadecimal digit."};
    ReferencePattern pattern;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word.size() % 2 != 0)
            return {std::nullopt, "'" + word + "': each byte is two hexadecimal digits, or ?? for any."};
        for (std::size_t at = 0; at < word.size(); at += 2) {
            const int high = digitValue(word[at]);
            const int low = digitValue(word[at + 1]);
            if (word.compare(at, 2, "??") == 0)
                pattern.emplace_back();
            else if (high >= 0 && low >= 0)
                pattern.emplace_back(static_cast<std::uint8_t>(high * 16 + low));
            else
                return {std::nullopt, "'" + word + "': each byte is two hexadecimal digits, or ?? for any."};
        }
    }
    if (pattern.empty())
        return {std::nullopt, "Type the bytes to find in hexadecimal, such as DE AD BE EF."};
    if (std::ranges::none_of(pattern, [](const auto& byte) { return byte.has_value(); }))
        return {std::nullopt, "?? alone matches anywhere: give at least one byte."};
    return {std::move(pattern), {}};
}

std::optional<ReferenceMatch> scanForMatch(std::span<const std::uint8_t> image, const ReferencePattern& pattern,
                                           std::size_t from, bool forward)
{
    if (image.size() < pattern.size())
        return std::nullopt;
    // At least 1 here, so the remainders below never divide by zero. Ten bytes and a pattern of
    // three give starts 0 to 7.
    const std::size_t starts = image.size() - pattern.size() + 1;
    from = std::min(from, starts);
    // With 8 starts and `from` 6, forward tries 6, 7, 0 to 5; backward tries 5 down to 0, then 7,
    // 6.
    for (std::size_t tried = 0; tried < starts; ++tried) {
        // Forward from `from` round to it; backward from the start before it round to it.
        const std::size_t start = forward ? (from + tried) % starts : (from + 2 * starts - 1 - tried) % starts;
        if (matchesAt(image, pattern, start))
            return ReferenceMatch{start, forward ? start < from : start >= from};
    }
    return std::nullopt;
}
