/*
 * Searches an image for bitmap fonts on several threads. Workers draw chunk numbers from a shared
 * counter, copy each chunk through the scan's reader and search the copy with fontsInChunk().
 * Their finds gather under one lock; once the workers have joined, bestFirstAndMerged() sorts them
 * and drops those that overlap a better one. A stop or a failed read ends the workers early and
 * discards what they found.
 */
#include "glyphs/font_finder.h"

#include "glyphs/font_cells.h"
#include "glyphs/font_regions.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t ChunkBytes = std::size_t{1} << 19;
// Each chunk is read with this much of the next, so that a font that begins
// in it (1024 glyphs of 128 bytes at most) is whole in its copy.
constexpr std::size_t ChunkOverlap = (std::size_t{1} << 17) + 4096;
// Each worker holds a chunk's copy: more workers than this gain nothing on
// the machines the editor runs on but memory.
constexpr unsigned MostThreads = 8;
// The finder looks at long regions a window at a time, windows overlapping by
// half, so that a font beside other glyph-like bytes is seen alone in one.
constexpr std::size_t WindowBytes = 8192;
constexpr double ListedConfidence = 0.1;
// A candidate sharing this share of its bytes with a better one is that one
// under another cell.
constexpr double SameFontShare = 0.3;

// `chunk` holds the chunk's own bytes up to `ownEnd` and the overlap after them; `base` is where
// it begins in the image, added to make a candidate's offset one within the image.
std::vector<FontCandidate> fontsInChunk(std::span<const std::uint8_t> chunk, std::size_t ownEnd, std::int64_t base,
                                        const std::stop_token& stop)
{
    std::vector<FontCandidate> found;
    for (const ByteRegion& region : fontLikeRegions(chunk)) {
        // Such a region lies wholly in the overlap, which the next chunk covers as its own bytes.
        // Leaving the loop here relies on the regions coming in ascending order.
        if (region.begin >= ownEnd)
            break;
        for (std::size_t begin = region.begin; begin < region.end; begin += WindowBytes / 2) {
            if (stop.stop_requested())
                return found;
            const ByteRegion window{begin, std::min(region.end, begin + WindowBytes)};
            if (auto candidate = fontInWindow(chunk, region, window);
                candidate && candidate->confidence >= ListedConfidence) {
                candidate->offset += base;
                found.push_back(*candidate);
            }
            // A region of 10,000 bytes gets the windows 0 to 8192 and 4096 to 10,000; a third from
            // 8192 would lie inside the second.
            if (window.end == region.end)
                break;
        }
    }
    return found;
}

std::int64_t sharedBytes(const FontCandidate& one, const FontCandidate& other)
{
    const std::int64_t begin = std::max(one.offset, other.offset);
    // A font's extent is its glyph count times the step between glyphs: 256 glyphs 16 bytes apart
    // span 4096 bytes. Fonts that lie apart give a negative length, cut to 0 below.
    const std::int64_t end =
        std::min(one.offset + one.glyphs * one.layout.next, other.offset + other.glyphs * other.layout.next);
    return std::max<std::int64_t>(0, end - begin);
}

std::vector<FontCandidate> bestFirstAndMerged(std::vector<FontCandidate> candidates)
{
    // The loop below relies on this order: it weighs a candidate against the better ones already
    // kept. The offset settles equal confidence, as the workers finish in no fixed order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const FontCandidate& one, const FontCandidate& other) {
        return one.confidence != other.confidence ? one.confidence > other.confidence : one.offset < other.offset;
    });
    std::vector<FontCandidate> kept;
    for (const FontCandidate& candidate : candidates) {
        const std::int64_t bytes = candidate.glyphs * candidate.layout.next;
        const bool same = std::any_of(kept.begin(), kept.end(), [&](const FontCandidate& better) {
            const std::int64_t shared = sharedBytes(candidate, better);
            const std::int64_t betterBytes = better.glyphs * better.layout.next;
            // The share is of the smaller font: 2048 bytes that share 1024 with a kept font of
            // 4096 pass the limit of 614.4 and are dropped, while sharing 512 they stay.
            return static_cast<double>(shared) >= SameFontShare * static_cast<double>(std::min(bytes, betterBytes));
        });
        if (!same)
            kept.push_back(candidate);
    }
    return kept;
}

} // namespace

std::optional<std::vector<FontCandidate>> findFonts(const FontScan& scan)
{
    // Rounded up so that a short last chunk counts: 1,200,000 bytes make 3 chunks.
    const std::size_t chunks = (scan.imageSize + ChunkBytes - 1) / ChunkBytes;
    const unsigned wanted =
        scan.threads != 0 ? scan.threads : std::min(MostThreads, std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0 and an empty image has no chunks; either way one thread
    // remains, the calling one.
    const unsigned threads =
        std::max(1u, std::min<unsigned>(wanted, static_cast<unsigned>(std::max<std::size_t>(1, chunks))));
    std::atomic<std::size_t> nextChunk{0}, doneChunks{0};
    std::atomic<bool> unreadable{false};
    std::mutex foundLock;
    std::vector<FontCandidate> found;
    const auto work = [&] {
        std::vector<std::uint8_t> copy;
        for (std::size_t chunk = nextChunk++; chunk < chunks; chunk = nextChunk++) {
            if (scan.stop.stop_requested() || unreadable)
                return;
            const std::size_t begin = chunk * ChunkBytes;
            const std::size_t ownEnd = std::min(scan.imageSize, begin + ChunkBytes);
            const std::size_t end = std::min(scan.imageSize, ownEnd + ChunkOverlap);
            const auto take = [&](std::span<const std::uint8_t> bytes) { copy.assign(bytes.begin(), bytes.end()); };
            if (!scan.read(begin, end, take)) {
                unreadable = true;
                return;
            }
            auto fonts = fontsInChunk(copy, ownEnd - begin, static_cast<std::int64_t>(begin), scan.stop);
            {
                const std::scoped_lock hold(foundLock);
                found.insert(found.end(), fonts.begin(), fonts.end());
            }
            // Workers may call this at the same time, so it must bear concurrent calls, and the
            // shares can arrive out of order.
            if (scan.progress)
                scan.progress(static_cast<double>(++doneChunks) / static_cast<double>(chunks));
        }
    };
    {
        std::vector<std::jthread> workers;
        // Counted from 1 because the calling thread works too. Leaving the block joins the others,
        // which must happen before `found` is moved from without its lock.
        for (unsigned worker = 1; worker < threads; ++worker)
            workers.emplace_back(work);
        work();
    }
    if (scan.stop.stop_requested() || unreadable)
        return std::nullopt;
    return bestFirstAndMerged(std::move(found));
}

std::vector<FontCandidate> findFonts(std::span<const std::uint8_t> image)
{
    FontScan scan;
    scan.imageSize = image.size();
    scan.read = [image](std::size_t begin, std::size_t end,
                        const std::function<void(std::span<const std::uint8_t>)>& use) {
        use(image.subspan(begin, end - begin));
        return true;
    };
    return findFonts(scan).value_or(std::vector<FontCandidate>{});
}
