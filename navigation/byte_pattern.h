#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ParsedPattern;

// Bytes to find, any of which may stand for any byte. At least one byte must
// match as given: a pattern of wildcards alone would match everywhere.
class BytePattern {
public:
    // Reads bytes given as two hexadecimal digits each, in either case, or
    // "??" for any byte, with or without spaces between them: "DE AD ?? EF",
    // "dead??ef". A run of characters between spaces holds whole bytes.
    static ParsedPattern parse(std::string_view text);

    std::size_t size() const { return bytes_.size(); }
    // The byte at `index`, none where any byte goes.
    std::optional<std::uint8_t> byteAt(std::size_t index) const;
    // Whether the pattern matches the bytes from `at` on, size() of them.
    bool matches(const std::uint8_t* at) const
    {
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            if ((at[i] & mask_[i]) != bytes_[i])
                return false;
        return true;
    }

    bool operator==(const BytePattern&) const = default;

private:
    BytePattern() = default;

    std::vector<std::uint8_t> bytes_; // 0 where any byte goes
    std::vector<std::uint8_t> mask_;  // 0xFF where the byte must match, 0 where any goes
};

// A pattern read from its text, or what is wrong with the text.
struct ParsedPattern {
    std::optional<BytePattern> pattern;
    std::string error;
};
