/*
 * Builds an entry's text from an offset and a name, and reads the offset back from its first eight
 * characters.
 */
#include "navigation/favourite_entry.h"

#include "base/conversions.h"

namespace {

constexpr int OffsetDigits = 8;

} // namespace

std::string favouriteEntry(std::int32_t offset, std::string_view name)
{
    return hexText(static_cast<std::uint32_t>(offset), OffsetDigits) + ": " + std::string(name);
}

std::int32_t favouriteOffset(std::string_view entry)
{
    // The prefix marks the digits as hexadecimal: "000001F0: A" is parsed as "0x000001F0", which
    // is 496.
    return parseInteger("0x" + std::string(entry.substr(0, OffsetDigits)));
}
