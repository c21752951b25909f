#pragma once

#include <cstdint>
#include <span>

// How many bits of `bytes` are set.
std::uint64_t countSetBits(std::span<const std::uint8_t> bytes);
