/*
 * Checks how a typed search text becomes a byte pattern and which bytes that pattern then matches.
 * Parsing gives either a pattern or an error message, and the table-driven tests check both
 * outcomes, down to the exact wording of the errors. Accepted patterns are flattened into plain
 * ints so that a whole pattern can be compared at once. The last test applies a parsed pattern
 * with a wildcard to three-byte arrays.
 */
#include "navigation/byte_pattern.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The pattern's bytes, -1 where any byte goes.
std::vector<int> bytesOf(const BytePattern& pattern)
{
    // Ints rather than bytes, so that -1 for a wildcard cannot be confused with 0xFF.
    std::vector<int> bytes;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        bytes.push_back(pattern.byteAt(i) ? *pattern.byteAt(i) : -1);
    return bytes;
}

TEST(BytePattern, ReadsHexadecimalBytesWithOrWithoutSpaces)
{
    struct Case {
        const char* text;
        std::vector<int> bytes;
    };
    // Whitespace may surround or separate groups, and one group may hold several bytes: "DEAD BE
    // EF" gives the same four bytes as "DE AD BE EF".
    const Case cases[] = {
        {"DE AD BE EF", {0xDE, 0xAD, 0xBE, 0xEF}},
        {"deadbeef", {0xDE, 0xAD, 0xBE, 0xEF}},
        {"dEaD bEeF", {0xDE, 0xAD, 0xBE, 0xEF}},
        {"  00\tff  ", {0x00, 0xFF}},
        {"DEAD BE EF", {0xDE, 0xAD, 0xBE, 0xEF}},
    };
    for (const auto& c : cases) {
        const ParsedPattern parsed = BytePattern::parse(c.text);
        // Stops the test here on a refusal, since the next line dereferences the pattern.
        ASSERT_TRUE(parsed.pattern) << c.text << ": " << parsed.error;
        EXPECT_EQ(bytesOf(*parsed.pattern), c.bytes) << c.text;
        EXPECT_EQ(parsed.error, "") << c.text;
    }
}

TEST(BytePattern, TwoQuestionMarksStandForAnyByte)
{
    struct Case {
        const char* text;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {"DE ?? EF", {0xDE, -1, 0xEF}},
        {"de??ef", {0xDE, -1, 0xEF}},
        {"?? 41", {-1, 0x41}},
        {"41 ?? ??", {0x41, -1, -1}},
        {"????00", {-1, -1, 0x00}},
    };
    for (const auto& c : cases) {
        const ParsedPattern parsed = BytePattern::parse(c.text);
        ASSERT_TRUE(parsed.pattern) << c.text << ": " << parsed.error;
        EXPECT_EQ(bytesOf(*parsed.pattern), c.bytes) << c.text;
    }
}

TEST(BytePattern, ATextThatIsNotBytesIsRefusedWithWhatIsWrong)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // A wrong character is named alone, but a badly paired group is quoted whole. "?DE?" has an
    // even length, yet its pairs ?D and E? each mix a digit with a question mark. In "DE A DE" the
    // lone A does not borrow a digit across the space. The literal before "A" is split because a
    // hexadecimal escape would otherwise take the A as another of its digits.
    const Case cases[] = {
        {"", "Type the bytes to find in hexadecimal, such as DE AD BE EF."},
        {"   ", "Type the bytes to find in hexadecimal, such as DE AD BE EF."},
        {"DE AD BG", "'G' is not a hexadecimal digit."},
        {"0xDE", "'x' is not a hexadecimal digit."},
        {"DE,AD", "',' is not a hexadecimal digit."},
        // A character of more than one byte is named whole; a byte that is
        // no UTF-8 alone.
        {"ż", "'ż' is not a hexadecimal digit."},
        {"DE €F", "'€' is not a hexadecimal digit."},
        {"\xC5", "'\xC5' is not a hexadecimal digit."},
        {"\x80\x80" "A", "'\x80\x80' is not a hexadecimal digit."},
        {"DEA", "'DEA': each byte is two hexadecimal digits, or ?? for any."},
        {"DE A DE", "'A': each byte is two hexadecimal digits, or ?? for any."},
        {"D?", "'D?': each byte is two hexadecimal digits, or ?? for any."},
        {"DE ?", "'?': each byte is two hexadecimal digits, or ?? for any."},
        {"?DE?", "'?DE?': each byte is two hexadecimal digits, or ?? for any."},
        {"??", "?? alone matches anywhere: give at least one byte."},
        {"?? ????", "?? alone matches anywhere: give at least one byte."},
    };
    for (const auto& c : cases) {
        const ParsedPattern parsed = BytePattern::parse(c.text);
        EXPECT_FALSE(parsed.pattern) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

TEST(BytePattern, MatchesTheBytesItNamesAndAnyWhereItHasWildcards)
{
    const auto pattern = *BytePattern::parse("DE ?? EF").pattern;
    // The middle byte runs from 0x00 to 0xFF and also repeats the first byte, none of which may
    // affect the match.
    const std::uint8_t matching[][3] = {{0xDE, 0x00, 0xEF}, {0xDE, 0xFF, 0xEF}, {0xDE, 0xDE, 0xEF}};
    // Each row breaks one fixed byte: the last, then the first twice. In the third, DE stands one
    // place late, where the wildcard must not make up for it.
    const std::uint8_t other[][3] = {{0xDE, 0x00, 0xEE}, {0xDF, 0x00, 0xEF}, {0x00, 0xDE, 0xEF}};
    for (const auto& bytes : matching)
        EXPECT_TRUE(pattern.matches(bytes)) << int(bytes[1]);
    for (const auto& bytes : other)
        EXPECT_FALSE(pattern.matches(bytes)) << int(bytes[0]) << " " << int(bytes[2]);
}

} // namespace
