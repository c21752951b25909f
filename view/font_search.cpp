/*
 * Runs findFonts over the image on a thread of its own and numbers each search, so that a result
 * arriving after a stop can be told from the current one.
 */
#include "view/font_search.h"

#include "glyphs/font_finder.h"

#include <utility>

void FontSearch::start(Finished finished)
{
    stop();
    running_ = true;
    progress_ = std::make_shared<std::atomic<double>>(0);
    // The members change with the next search, so the thread gets copies; only the image is
    // shared.
    search_ = std::jthread([&image = image_, generation = image_.generation(), size = image_.bytes().size(),
                            search = searches_, progress = progress_,
                            finished = std::move(finished)](const std::stop_token& stop) {
        FontScan scan;
        scan.imageSize = size;
        scan.read = [&image, generation](std::size_t begin, std::size_t end,
                                         const std::function<void(std::span<const std::uint8_t>)>& use) {
            return image.readUnchanged(generation, begin, end, use);
        };
        scan.progress = [progress](double share) { progress->store(share); };
        scan.stop = stop;
        if (auto found = findFonts(scan))
            finished({search, std::move(*found)});
    });
}

void FontSearch::stop()
{
    // Requests a stop and joins the thread, so `finished` must not call this itself.
    search_ = {};
    ++searches_;
    running_ = false;
}
