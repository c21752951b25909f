#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// What a view of the image is drawn from, as the session's one owner holds it
// at the moment a view asks.
class ViewedImage {
public:
    virtual ~ViewedImage() = default;

    virtual std::span<const std::uint8_t> bytes() const = 0;
    // The first byte the view shows.
    virtual std::int32_t offset() const = 0;
    // Pixel cells as black and white squares rather than digits.
    virtual bool blackAndWhite() const = 0;
    // Whether the image shows at all: from the first load on.
    virtual bool showsImage() const = 0;
    // Whether the bits changed since the load are marked.
    virtual bool showsChanges() const = 0;
    // The bits of byte `index` that differ from what the load read.
    virtual std::uint8_t changedBits(std::size_t index) const = 0;
};
