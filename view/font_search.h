#pragma once

#include "editor/locked_bytes.h"
#include "glyphs/font_candidate.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// A search's candidates, made on its threads and handed to its owner's.
struct FontSearchResult {
    std::uint64_t search = 0;
    std::vector<FontCandidate> candidates;
};

// The font finder over the image on threads of its own, reading through the
// lock every change holds, so that an edit meanwhile waits for at most a
// chunk's copy and the search goes on over the bytes as it reads them. A
// load of another image ends it without a result.
class FontSearch {
public:
    using Finished = std::function<void(FontSearchResult)>;

    // The image must outlive the search.
    explicit FontSearch(const LockedBytes& image) : image_(image) {}
    FontSearch(const FontSearch&) = delete;
    FontSearch& operator=(const FontSearch&) = delete;

    // Stops any search before and begins one over the image held now; it
    // calls `finished`, on its own thread, unless it was stopped or the image
    // was replaced first.
    void start(Finished finished);
    // Stops any search; its result, if it comes, is not taken.
    void stop();
    // Whether the result is of the latest search, not stopped since.
    bool isCurrent(const FontSearchResult& result) const { return result.search == searches_ && running_; }
    // The result is taken: the search is over.
    void finish() { running_ = false; }
    bool running() const { return running_; }
    // The share of the image searched, from 0 to 1.
    double progress() const { return progress_ ? progress_->load() : 0; }

private:
    const LockedBytes& image_;
    std::uint64_t searches_ = 0;
    bool running_ = false;
    // Shared with the search's threads, which may report after a stop.
    std::shared_ptr<std::atomic<double>> progress_;
    // Last, so that the search stops before anything else goes.
    std::jthread search_;
};
