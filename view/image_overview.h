#pragma once

#include "editor/locked_bytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

// The strip's pixels over the image: each sums up a run of consecutive bytes,
// the runs laid out row by row from the image's start, as short as lets the
// strip hold the whole image and at least one byte long. A small image leaves
// the pixels past its end with no bytes at all.
struct OverviewShape {
    std::size_t imageSize = 0;
    std::size_t columns = 0;
    std::size_t rows = 0;

    std::size_t pixels() const { return columns * rows; }
    std::size_t run() const;
    std::size_t pixelOf(std::size_t byte) const { return byte / run(); }
    // The pixel's bytes, from firstByte up to endByte; the last run may be cut short.
    std::size_t firstByte(std::size_t pixel) const;
    std::size_t endByte(std::size_t pixel) const;
};

// A finished build's counts of set bits, one a pixel, made on the build's
// thread and handed to the overview on its owner's.
struct OverviewCounts {
    std::uint64_t build = 0;
    std::vector<std::uint64_t> setBits;
};

// One thin picture of the whole image: for each pixel of the strip, the share
// of its run's bits that are set. Counting a large image takes a while, so a
// thread of its own counts it, reading through the lock every change holds;
// the owner's thread meanwhile goes on and notes which pixels its changes
// touched, to count them again once the build's counts arrive. A change
// after that counts only the pixels it touched, at once.
class ImageOverview {
public:
    using Finished = std::function<void(OverviewCounts)>;

    // The image must outlive the overview.
    explicit ImageOverview(const LockedBytes& image) : image_(image) {}
    ImageOverview(const ImageOverview&) = delete;
    ImageOverview& operator=(const ImageOverview&) = delete;

    // Stops any build before and begins summarising the image held now into
    // `columns` × `rows` pixels; until its counts are taken nothing is built.
    // The build calls `finished`, on its own thread, once it has counted the
    // whole image, unless it was stopped or the image was replaced first.
    // With no pixels nothing is begun. After each load it is begun again
    // before any update.
    void start(std::size_t columns, std::size_t rows, Finished finished);
    // Stops any build and forgets the summary.
    void clear();
    // Takes the counts of the latest build, with the pixels changed since it
    // began counted again; false, and ignored, for an earlier build's.
    bool take(OverviewCounts counts);
    // The image's bytes from `first` up to `end` changed.
    void update(std::size_t first, std::size_t end);

    const OverviewShape& shape() const { return shape_; }
    bool built() const { return !setBits_.empty(); }
    // How many of the pixel's bits are set, from 0 (none) to 255 (all); none
    // before the summary is built and for a pixel past the image's end.
    std::optional<std::uint8_t> level(std::size_t pixel) const;

private:
    void recount(std::size_t pixel);

    const LockedBytes& image_;
    OverviewShape shape_;
    std::vector<std::uint64_t> setBits_;
    // The pixels whose bytes changed while the build ran.
    std::vector<bool> changed_;
    std::uint64_t builds_ = 0;
    // Last, so that the build stops before anything else goes.
    std::jthread build_;
};
