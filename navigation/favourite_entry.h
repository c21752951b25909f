#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A favourite's entry text is its only store: the offset as 8 upper-case
// hexadecimal digits, ": ", then the name exactly as typed.
std::string favouriteEntry(std::int32_t offset, std::string_view name);

// The offset read back from an entry's first 8 characters as a hexadecimal
// number; anything after them, the name included, is never looked at. Throws
// ConversionError when those characters are not a number (an empty entry too).
std::int32_t favouriteOffset(std::string_view entry);
