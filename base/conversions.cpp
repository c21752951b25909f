/*
 * Converts between integers and text without locale or stream state. Parsing runs through
 * integerIn, which reports every refusal as an empty optional; parseInteger alone turns that into
 * a ConversionError carrying the whole original text.
 */
#include "base/conversions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

namespace {

std::optional<std::int32_t> integerIn(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars would accept a sign of its own after the prefix.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;

    // Held in 64 bits so that the range is checked after the sign is applied: "-2147483648" passes
    // although its magnitude exceeds INT32_MAX, while "$FFFFFFFF" gives 4294967295 and is refused.
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // from_chars stops at the first character that is no digit, so "12x" is caught by the end
    // check; a magnitude beyond 64 bits comes back as an error.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Appended piece by piece: GCC 12 warns of an overlap that cannot happen in
// "'" + text + "...".
std::string notAnInteger(std::string_view text)
{
    std::string message = "'";
    message.append(text);
    message.append("' is not a valid integer value");
    return message;
}

} // namespace

ConversionError::ConversionError(std::string_view text) : std::runtime_error(notAnInteger(text)) {}

std::string hexText(std::uint32_t value, int digits)
{
    static constexpr char digitChars[] = "0123456789ABCDEF";
    // Eight digits hold any 32-bit value; they are written from the last one.
    char buffer[8];
    char* const end = std::end(buffer);
    char* first = end;
    // The test comes last so that zero still yields one digit. For 0x1A and 4 digits, 'A' then '1'
    // are written, length is 2 and two zeros go in front: "001A".
    do {
        *--first = digitChars[value % 16];
        value /= 16;
    } while (value != 0);
    const auto length = static_cast<int>(end - first);
    // A value longer than `digits` is kept whole; without the max, the negative difference would
    // turn into a huge unsigned count.
    std::string padded(static_cast<std::size_t>(std::max(digits - length, 0)), '0');
    padded.append(first, end);
    return padded;
}

std::int32_t parseInteger(std::string_view text)
{
    if (const auto value = integerIn(text))
        return *value;
    throw ConversionError(text);
}
