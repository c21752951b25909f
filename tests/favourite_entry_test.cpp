/*
 * Checks the text form of a favourite: favouriteEntry writes offset and name into one line, and
 * favouriteOffset gets the offset back from the first eight characters. The name is free text, so
 * nothing in it may affect the offset, and text without a valid offset ends in a ConversionError.
 */
#include "base/conversions.h"
#include "navigation/favourite_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FavoriteEntry, IsTheOffsetInEightHexDigitsThenTheNameAsTyped)
{
    struct Case {
        std::int32_t offset;
        const char* name;
        const char* entry;
    };
    // 0xABCDEF is padded to 00ABCDEF, and the name's own spaces follow the separator unchanged.
    const Case cases[] = {
        {0x1A0, "digit 0", "000001A0: digit 0"},
        {0, "", "00000000: "},
        {0x7FFFFF88, "last view", "7FFFFF88: last view"},
        {0xABCDEF, "  spaced: ", "00ABCDEF:   spaced: "},
        {8, "zażółć", "00000008: zażółć"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(favouriteEntry(c.offset, c.name), c.entry) << c.name;
}

TEST(FavoriteEntry, EveryOffsetComesBackWhateverTheNameHolds)
{
    const std::int32_t offsets[] = {0, 1, 0x1A0, 0x370, 0x10000000, 0x7FFFFF88};
    // Some names look like offsets or contain the separator, which would mislead a reader that
    // searched the whole entry.
    const char* const names[] = {"", "digit 0", "a: b", "00000010: x", "0x20", "ąę: ĄĘ", "123456789012345678901234"};
    for (std::int32_t offset : offsets)
        for (const char* name : names)
            EXPECT_EQ(favouriteOffset(favouriteEntry(offset, name)), offset) << offset << " " << name;
}

TEST(FavoriteEntry, OnlyTheFirstEightCharactersAreReadBack)
{
    struct Case {
        const char* entry;
        std::int32_t offset;
    };
    // Nine digits show the cut: 0000001A0 is read as 0000001A, which is 0x1A and not 0x1A0.
    const Case cases[] = {
        {"000001A0", 0x1A0},
        {"0000001A0: nine digits", 0x1A},
        {"000001a0: lower case", 0x1A0},
        {"1A0", 0x1A0}, // a shorter text ends where it ends
        {"00000010junk after", 0x10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(favouriteOffset(c.entry), c.offset) << c.entry;
}

TEST(FavoriteEntry, ATextWithoutAnOffsetRaisesTheConversionError)
{
    struct Case {
        const char* entry;
        const char* message;
    };
    // The message quotes what was parsed, 0x plus at most eight characters, so "Session Favorites"
    // appears as '0xSession '. A minus sign ends up behind the prefix and is refused.
    const Case cases[] = {
        {"", "'0x' is not a valid integer value"},
        {"Session Favorites", "'0xSession ' is not a valid integer value"},
        {"0000 1A0: x", "'0x0000 1A0' is not a valid integer value"},
        {"-0000001: x", "'0x-0000001' is not a valid integer value"},
        {": name", "'0x: name' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        try {
            favouriteOffset(c.entry);
            ADD_FAILURE() << "'" << c.entry << "' was read back";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
