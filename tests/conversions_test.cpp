/*
 * Pins down the two directions between integers and text: hexText writes a 32-bit value as hex,
 * and parseInteger reads signed decimal or prefixed hex, throwing ConversionError with the quoted
 * text when it cannot.
 */
#include "base/conversions.h"

#include <gtest/gtest.h>

namespace {

TEST(hexText, IsUpperCaseAndPaddedToAtLeastTheCount)
{
    struct Case {
        std::uint32_t value;
        int digits;
        const char* text;
    };
    // The count is a minimum and cuts nothing off: 0x10A in two digits stays 10A, and zero in no
    // digits still gives 0.
    const Case cases[] = {
        {0, 8, "00000000"}, {0x1A0, 8, "000001A0"},      {0xFF, 2, "FF"},          {0x0A, 2, "0A"}, {0x10A, 2, "10A"},
        {0, 0, "0"},        {0xFFFFFFFF, 8, "FFFFFFFF"}, {0x10000, 8, "00010000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexText(c.value, c.digits), c.text) << c.value << " in " << c.digits;
}

TEST(parseInteger, ReadsDecimalAndPrefixedHexadecimal)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // A sign goes before the prefix, so -0x10 is -16. Both ends of the 32-bit range are read.
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"123", 123},
        {"-45", -45},
        {"+7", 7},
        {"0x1A", 26},
        {"0X1a", 26},
        {"$FF", 255},
        {"0x00000000", 0},
        {"0x000001A0", 416},
        {"0x7FFFFFFF", INT32_MAX},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-0x10", -16},
        {"007", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

TEST(parseInteger, RefusesAnythingElseNamingTheText)
{
    // Spaces are not trimmed, a sign after the prefix is refused, and so is 2147483648, one past
    // the maximum.
    const char* const texts[] = {
        "",     "0x",  "$",   "-",          "abc",         "12a",         " 1",         "1 ", "0x-1",
        "0x+1", "--1", "1.5", "2147483648", "-2147483649", "0x100000000", "0x0000000G", "1A", "99999999999999999999999",
    };
    for (const char* text : texts) {
        try {
            parseInteger(text);
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(parseInteger, PrefixAloneGivesTheExactMessage)
{
    EXPECT_THROW(
        {
            try {
                parseInteger("0x");
            } catch (const ConversionError& error) {
                EXPECT_STREQ(error.what(), "'0x' is not a valid integer value");
                // Without the rethrow EXPECT_THROW would see no exception and fail.
                throw;
            }
        },
        ConversionError);
}

} // namespace
