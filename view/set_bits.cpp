#include "view/set_bits.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::size_t WordBytes = 8;
// Three words' nibble counts (at most 4 each) still fit a nibble, and ten such
// sums of byte counts (at most 24 each) a byte.
constexpr std::size_t WordsPerNibbleSum = 3;
constexpr std::size_t NibbleSumsPerByteSum = 10;
constexpr std::size_t BlockBytes = WordBytes * WordsPerNibbleSum * NibbleSumsPerByteSum;

std::uint64_t wordAt(const std::uint8_t* at)
{
    std::uint64_t word = 0;
    std::memcpy(&word, at, WordBytes);
    return word;
}

// Each nibble of the word holds how many of its own bits are set.
std::uint64_t nibbleCounts(std::uint64_t word)
{
    word -= (word >> 1) & 0x5555555555555555;
    return (word & 0x3333333333333333) + ((word >> 2) & 0x3333333333333333);
}

// Without the processor's popcount instruction, which the baseline x86-64
// lacks, std::popcount costs a dozen operations a word; adding up the
// words' partial counts before the sum across the word takes about a third.
std::uint64_t blockSetBits(const std::uint8_t* block)
{
    std::uint64_t byteCounts = 0;
    for (std::size_t sum = 0; sum < NibbleSumsPerByteSum; ++sum) {
        std::uint64_t nibbles = 0;
        for (std::size_t word = 0; word < WordsPerNibbleSum; ++word)
            nibbles += nibbleCounts(wordAt(block + (sum * WordsPerNibbleSum + word) * WordBytes));
        byteCounts += (nibbles & 0x0F0F0F0F0F0F0F0F) + ((nibbles >> 4) & 0x0F0F0F0F0F0F0F0F);
    }
    constexpr std::uint64_t Bytes = 0x00FF00FF00FF00FF;
    const std::uint64_t halfWordCounts = (byteCounts & Bytes) + ((byteCounts >> 8) & Bytes);
    return (halfWordCounts * 0x0001000100010001) >> 48;
}

} // namespace

std::uint64_t countSetBits(std::span<const std::uint8_t> bytes)
{
    std::uint64_t count = 0;
    std::size_t at = 0;
    for (; at + BlockBytes <= bytes.size(); at += BlockBytes)
        count += blockSetBits(bytes.data() + at);
    for (; at + WordBytes <= bytes.size(); at += WordBytes)
        count += static_cast<std::uint64_t>(std::popcount(wordAt(bytes.data() + at)));
    for (; at < bytes.size(); ++at)
        count += static_cast<std::uint64_t>(std::popcount(bytes[at]));
    return count;
}
