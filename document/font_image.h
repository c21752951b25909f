#pragma once

#include "base/file_buffer.h"

#include <cstdint>
#include <span>

// The buffer holds this many bytes behind the image; the first of them is set to 0.
inline constexpr std::int32_t SpareBytes = 121;

// The largest image whose buffer size still fits the signed 32-bit size.
inline constexpr std::int64_t LargestImageSize = INT32_MAX - SpareBytes;

// The image being edited: the whole file, held in memory, one at a time.
struct FontImage {
    FileBuffer data; // null until the first successful load
    std::int32_t size = 0;

    std::span<std::uint8_t> bytes() { return {data.get(), static_cast<std::size_t>(size)}; }
    std::span<const std::uint8_t> bytes() const { return {data.get(), static_cast<std::size_t>(size)}; }
};
