#pragma once

#include "navigation/find_session.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// What a view of the image is drawn from, as the document holds it at the
// moment a view asks.
class ImageState {
public:
    virtual ~ImageState() = default;

    virtual std::span<const std::uint8_t> bytes() const = 0;
    // The shared offset: the first byte the views show.
    virtual std::int32_t offset() const = 0;
    // Pixel cells as black and white squares rather than digits.
    virtual bool blackAndWhite() const = 0;
    // Whether an image was loaded: from the first load on.
    virtual bool hasImage() const = 0;
    // Whether the bits changed since the load are marked.
    virtual bool showsChanges() const = 0;
    // The bits of byte `index` that differ from what the load read.
    virtual std::uint8_t changedBits(std::size_t index) const = 0;
    // The bytes the last search found, which the views frame while it shows.
    virtual std::optional<FoundBytes> found() const = 0;
};
