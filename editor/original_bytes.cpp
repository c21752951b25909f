/*
 * Keeps the loaded value of each byte that differs from it now, sorted by index, an order that
 * both binary searches rely on.
 */
#include "editor/original_bytes.h"

#include <algorithm>

namespace {

constexpr auto byIndex = [](const auto& original, std::size_t index) { return original.index < index; };

} // namespace

void OriginalBytes::note(std::span<const ByteEdit> edits)
{
    for (const ByteEdit& edit : edits) {
        // A byte going from 10 to 20 stores 10; from 20 to 30 the entry stays as it is; from 30
        // back to 10 it is erased.
        const auto place = std::lower_bound(bytes_.begin(), bytes_.end(), std::size_t{edit.index}, byIndex);
        if (place == bytes_.end() || place->index != edit.index)
            bytes_.insert(place, {edit.index, edit.before});
        else if (place->value == edit.after)
            bytes_.erase(place);
    }
}

void OriginalBytes::clear()
{
    bytes_.clear();
    bytes_.shrink_to_fit();
}

std::uint8_t OriginalBytes::changedBits(std::size_t index, std::uint8_t current) const
{
    const auto place = std::lower_bound(bytes_.begin(), bytes_.end(), index, byIndex);
    if (place == bytes_.end() || place->index != index)
        return 0;
    // A loaded 0x41 that is now 0x43 gives 0x02.
    return static_cast<std::uint8_t>(place->value ^ current);
}
