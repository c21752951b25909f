#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Number-to-text conversions with the semantics the program relies on.

// Raised when a text is not an integer; the message names the text.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// Upper-case hexadecimal, zero-padded to at least `digits` digits.
std::string hexText(std::uint32_t value, int digits);

// Decimal, or hexadecimal after a "$" or "0x"/"0X" prefix, with an optional sign
// in front; the whole text must be the number and it must fit 32 bits.
std::int32_t parseInteger(std::string_view text);
