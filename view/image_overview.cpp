/*
 * Condenses an image into pixels that each stand for a run of bytes and carry the share of set
 * bits in it. start() counts on a thread of its own and passes the counts to `finished`; once
 * take() accepts them, level() reads from them. Bytes changed before that are only noted by pixel,
 * and take() counts those pixels again, as the build may have read them before the change.
 */
#include "view/image_overview.h"

#include "view/set_bits.h"

#include <algorithm>
#include <utility>

namespace {

// A stop or a new image ends a build within one chunk's read, and a change of
// the bytes waits for at most that long.
constexpr std::size_t ChunkBytes = std::size_t{1} << 20;

// Adds up each pixel's set bits a chunk at a time; false when stopped or when
// the image was replaced first.
bool countPixels(const LockedBytes& image, std::uint64_t generation, const OverviewShape& shape, const std::stop_token& stop,
                 std::vector<std::uint64_t>& setBits)
{
    for (std::size_t begin = 0; begin < shape.imageSize; begin += ChunkBytes) {
        if (stop.stop_requested())
            return false;
        const std::size_t end = std::min(begin + ChunkBytes, shape.imageSize);
        const auto countChunk = [&](std::span<const std::uint8_t> chunk) {
            // A pixel's run can span several chunks, so each step ends at the run's or the chunk's
            // end, whichever comes first, and adds to the count so far.
            for (std::size_t at = begin; at < end;) {
                const std::size_t pixel = shape.pixelOf(at);
                const std::size_t upTo = std::min(shape.endByte(pixel), end);
                setBits[pixel] += countSetBits(chunk.subspan(at - begin, upTo - at));
                at = upTo;
            }
        };
        if (!image.readUnchanged(generation, begin, end, countChunk))
            return false;
    }
    return true;
}

} // namespace

std::size_t OverviewShape::run() const
{
    const std::size_t count = pixels();
    // Rounded up so that the pixels cover every byte: 1000 bytes on 300 pixels give runs of 4,
    // which fill 250 pixels, where runs of 3 would leave out 100 bytes.
    return count == 0 ? 1 : std::max<std::size_t>(1, (imageSize + count - 1) / count);
}

std::size_t OverviewShape::firstByte(std::size_t pixel) const
{
    // Pixels past the image's end start and end at its size, so their run is empty.
    return std::min(pixel * run(), imageSize);
}

std::size_t OverviewShape::endByte(std::size_t pixel) const
{
    return std::min((pixel + 1) * run(), imageSize);
}

void ImageOverview::start(std::size_t columns, std::size_t rows, Finished finished)
{
    clear();
    if (columns == 0 || rows == 0)
        return; // a strip squeezed to nothing has nothing to show
    shape_ = {image_.bytes().size(), columns, rows};
    changed_.assign(shape_.pixels(), false);
    build_ = std::jthread([&image = image_, generation = image_.generation(), shape = shape_, build = builds_,
                           finished = std::move(finished)](const std::stop_token& stop) {
        std::vector<std::uint64_t> setBits(shape.pixels());
        if (countPixels(image, generation, shape, stop, setBits))
            finished({build, std::move(setBits)});
    });
}

void ImageOverview::clear()
{
    // Joins the old build before the shape changes. A result it has already handed over carries
    // the old number, and take() refuses it.
    build_ = {};
    ++builds_;
    shape_ = {};
    setBits_.clear();
    changed_.clear();
}

bool ImageOverview::take(OverviewCounts counts)
{
    if (counts.build != builds_ || counts.setBits.size() != shape_.pixels())
        return false;
    setBits_ = std::move(counts.setBits);
    for (std::size_t pixel = 0; pixel < changed_.size(); ++pixel)
        if (changed_[pixel])
            recount(pixel);
    changed_.assign(changed_.size(), false);
    return true;
}

void ImageOverview::update(std::size_t first, std::size_t end)
{
    end = std::min(end, shape_.imageSize);
    // Also keeps end - 1 from wrapping round when the image is empty.
    if (first >= end)
        return;
    for (std::size_t pixel = shape_.pixelOf(first); pixel <= shape_.pixelOf(end - 1); ++pixel) {
        if (built())
            recount(pixel);
        else
            changed_[pixel] = true;
    }
}

std::optional<std::uint8_t> ImageOverview::level(std::size_t pixel) const
{
    if (pixel >= setBits_.size())
        return std::nullopt;
    const std::uint64_t bits = 8 * std::uint64_t{shape_.endByte(pixel) - shape_.firstByte(pixel)};
    if (bits == 0)
        return std::nullopt;
    // Adding half the divisor rounds to the nearest level: 1 set bit of 32 gives (255 + 16) / 32 =
    // 8, not 7.
    return static_cast<std::uint8_t>((setBits_[pixel] * 255 + bits / 2) / bits);
}

void ImageOverview::recount(std::size_t pixel)
{
    const std::size_t first = shape_.firstByte(pixel);
    setBits_[pixel] = countSetBits(image_.bytes().subspan(first, shape_.endByte(pixel) - first));
}
