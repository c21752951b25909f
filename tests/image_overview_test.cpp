/*
 * Checks the bit counter and the overview that shows an image as a grid of pixels, each giving the
 * share of set bits in one run of bytes. A build is started with a callback that receives its
 * counts, and the overview shows levels only after take() has accepted them. The helpers turn the
 * callback into a future so that a test can wait for the counts and then take them itself. Later
 * tests change or replace the image while a build is under way, holding its reads to fix the
 * moment, and compare the result with known levels or a fresh build.
 */
#include "editor/image_editor.h"
#include "tests/support/faulty_file_access.h"
#include "tests/support/held_bytes.h"
#include "tests/support/temporary_folder.h"
#include "view/image_overview.h"
#include "view/set_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <future>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Larger than any chunk a build reads at once.
constexpr std::size_t SeveralChunks = std::size_t{8} << 20;

TEST(CountSetBits, CountsEveryBitOfAnyLengthFromAnyByte)
{
    // Nine starting bytes cover every alignment within an eight-byte word, and each is tried with
    // every length down to zero, so the unaligned head and tail of a span are counted as well as
    // its middle.
    std::vector<std::uint8_t> bytes = patternBytes(1200);
    bytes.resize(1400, 0xFF); // a run of ones no partial sum may overflow on
    for (std::size_t first = 0; first < 9; ++first)
        for (std::size_t length = 0; first + length <= bytes.size(); ++length) {
            std::uint64_t expected = 0;
            for (std::size_t index = first; index < first + length; ++index)
                expected += static_cast<std::uint64_t>(std::popcount(bytes[index]));
            ASSERT_EQ(countSetBits(std::span(bytes).subspan(first, length)), expected) << first << "+" << length;
        }
}

// The counts a build hands over, once it finishes.
std::future<OverviewCounts> startBuild(ImageOverview& overview, std::size_t columns, std::size_t rows)
{
    // A promise can only be moved, so the shared pointer is what lets the callback be copied. It
    // also keeps the promise alive after this function returns, until the build lets go of the
    // callback.
    auto finished = std::make_shared<std::promise<OverviewCounts>>();
    auto counts = finished->get_future();
    overview.start(columns, rows, [finished](OverviewCounts built) { finished->set_value(std::move(built)); });
    return counts;
}

void build(ImageOverview& overview, std::size_t columns, std::size_t rows)
{
    // get() blocks until the callback has run, so the counts are taken on the test's own thread. A
    // failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(overview.take(startBuild(overview, columns, rows).get()));
}

// Each pixel's level, -1 for none.
std::vector<int> levels(const ImageOverview& overview)
{
    std::vector<int> levels;
    for (std::size_t pixel = 0; pixel < overview.shape().pixels(); ++pixel) {
        const auto level = overview.level(pixel);
        levels.push_back(level ? int{*level} : -1);
    }
    return levels;
}

// Builds afresh from the image as it stands, which gives later tests a reference for an overview
// that was kept up to date by updates.
std::vector<int> builtLevels(const LockedBytes& image, std::size_t columns, std::size_t rows)
{
    ImageOverview overview(image);
    build(overview, columns, rows);
    return levels(overview);
}

std::vector<std::uint8_t> repeated(std::size_t count, std::uint8_t value)
{
    return std::vector<std::uint8_t>(count, value);
}

TEST(ImageOverview, EachPixelIsTheShareOfItsRunsBitsThatAreSet)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t columns;
        std::size_t rows;
        std::vector<int> levels;
    };
    // A run is the byte count divided by the pixels, rounded up, and a level is 255 times the
    // share of set bits, rounded to nearest. Ten bytes in 3 pixels make runs of 4, 4 and 2; the
    // last, 0xFF 0x01, has 9 of its own 16 bits set, so 255 * 9 / 16 gives 143. Dividing by a full
    // run's 32 bits would give 72.
    const Case cases[] = {
        {"a byte a pixel, the rest past the end", {0xFF, 0x0F, 0x00}, 2, 2, {255, 128, 0, -1}},
        {"two bytes a pixel, just filling the strip", {0x03, 0x00, 0xFF, 0xFF}, 2, 1, {32, 255}},
        {"the last run cut short", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0x01}, 1, 3, {255, 0, 143}},
        {"the last run cut short, all its bits set", repeated(1000, 0xFF), 3, 4, std::vector(12, 255)},
        {"a large image", repeated(SeveralChunks + 5, 0x01), 2, 3, std::vector(6, 32)},
        {"no image", {}, 2, 2, std::vector(4, -1)},
    };
    for (const auto& c : cases) {
        const HeldBytes image(c.bytes);
        EXPECT_EQ(builtLevels(image, c.columns, c.rows), c.levels) << c.what;
    }
}

TEST(ImageOverview, NothingIsBuiltUntilTheBuildsCountsAreTaken)
{
    const HeldBytes image(repeated(100, 0xFF));
    ImageOverview overview(image);
    auto counts = startBuild(overview, 2, 5);
    EXPECT_FALSE(overview.built());
    EXPECT_EQ(overview.level(0), std::nullopt);
    // These counts are kept back while a second build of the same shape is taken, so only the
    // build they came from can tell them apart.
    const OverviewCounts earlier = counts.get();
    build(overview, 2, 5);
    EXPECT_FALSE(overview.take(earlier)) << "an earlier build's counts";
    EXPECT_EQ(levels(overview), std::vector(10, 255));
}

TEST(ImageOverview, AStripOfNoPixelsCountsNothing)
{
    const HeldBytes image(repeated(100, 0xFF));
    ImageOverview overview(image);
    bool finished = false;
    for (const auto& [columns, rows] : {std::pair<std::size_t, std::size_t>(0, 5), {3, 0}}) {
        overview.start(columns, rows, [&finished](const OverviewCounts&) { finished = true; });
        overview.update(0, 100);
        // The flag is a plain bool that a callback could set from another thread, so it is read
        // only after this wait.
        overview.clear(); // waits for any build to end
        EXPECT_FALSE(finished) << columns << " x " << rows;
        EXPECT_EQ(overview.shape().pixels(), 0U);
    }
}

// An image of 0x0F bytes in 3 × 4 pixels of 10 bytes each (the last of 5).
TEST(ImageOverview, AChangeCountsAgainOnlyThePixelsItTouched)
{
    struct Case {
        const char* what;
        std::size_t first;
        std::size_t end;
        std::vector<int> levels;
    };
    const int half = 128;
    const int changed = 134; // 2 bits more set of the run's 80
    // Ten bytes of 0x0F have 40 bits set; one byte turned to 0x3F makes 42, and 255 * 42 / 80
    // rounds to 134. In the last run of 5 bytes the same change makes 22 of 40, which gives 140.
    const Case cases[] = {
        {"within a run", 12, 13, {half, changed, half, half, half, half, half, half, half, half, half, half}},
        {"two runs", 19, 21, {half, changed, changed, half, half, half, half, half, half, half, half, half}},
        {"the cut short last run", 113, 114, {half, half, half, half, half, half, half, half, half, half, half, 140}},
        {"past the end", 115, 200, std::vector(12, half)},
    };
    for (const auto& c : cases) {
        HeldBytes image(repeated(115, 0x0F));
        ImageOverview overview(image);
        build(overview, 3, 4);
        // The writes stop at the image's 115 bytes, while update() below still gets the range as
        // it stands, even where it lies past the end.
        for (std::size_t index = c.first; index < std::min<std::size_t>(c.end, 115); ++index)
            image.set(index, 0x3F);
        // Byte 55 is in the sixth run, which no case touches. Counting that run again would show
        // 140 instead of 128.
        image.set(55, 0xFF); // a change the overview is not told of stays unseen
        overview.update(c.first, c.end);
        EXPECT_EQ(levels(overview), c.levels) << c.what;
    }
}

TEST(ImageOverview, AChangeWhileTheBuildRunsShowsInWhatItBuilds)
{
    HeldBytes image(repeated(SeveralChunks, 0x00));
    ImageOverview overview(image);
    const auto setWhole = [&](std::size_t first, std::size_t end) {
        for (std::size_t index = first; index < end; ++index)
            image.set(index, 0xFF);
        overview.update(first, end);
    };
    // Sixteen pixels share the image evenly, so a run is 512 KiB and each change below fills
    // exactly one pixel.
    constexpr std::size_t Run = SeveralChunks / 16;
    image.holdReadsReaching(SeveralChunks - 1);
    auto counts = startBuild(overview, 2, 8);
    image.awaitHeldRead(); // the first bytes have been counted, the last not yet
    // This run must gain its bits through the update, as its old bytes may be counted already; the
    // last run must not gain them twice, once from the update and once from the build's later
    // read.
    setWhole(0, Run);
    setWhole(SeveralChunks - Run, SeveralChunks);
    image.letReadsGo();
    ASSERT_TRUE(overview.take(counts.get()));
    std::vector<int> expected(16, 0);
    expected.front() = expected.back() = 255;
    EXPECT_EQ(levels(overview), expected);
}

TEST(ImageOverview, ABuildOfAReplacedImageEndsWithoutCounts)
{
    HeldBytes image(repeated(SeveralChunks, 0x00));
    ImageOverview overview(image);
    // Holding the read that reaches byte 0 stops the build at its very start, so the replacement
    // surely comes before it can finish.
    image.holdReadsReaching(0);
    bool finished = false;
    overview.start(1, 4, [&finished](const OverviewCounts&) { finished = true; });
    image.awaitHeldRead();
    image.replace(repeated(300, 0xFF));
    image.letReadsGo();
    overview.clear(); // waits for the build to end
    EXPECT_FALSE(finished);
    build(overview, 1, 4);
    EXPECT_EQ(levels(overview), std::vector(4, 255));
}

// The editor's own lock, while the test flips bits and loads images as a
// window's user does during builds.
TEST(ImageOverview, BuildsFromTheEditorWhileItChangesTheImage)
{
    TemporaryFolder folder;
    FaultyFileAccess files;
    ImageEditor editor(files);
    ASSERT_EQ(editor.load(folder.write("first.bin", patternBytes(SeveralChunks))), FileOutcome::Done);
    editor.setReadOnly(false);
    ImageOverview overview(editor);
    auto counts = startBuild(overview, 3, 50);
    // The step is 1198372 bytes, which gives seven blocks spread over the image; an eighth would
    // start 4 bytes before the end and not fit.
    for (std::size_t first = 0; first + 4096 <= SeveralChunks; first += SeveralChunks / 7) {
        std::vector<ByteWrite> writes;
        for (std::size_t index = first; index < first + 4096; ++index)
            writes.push_back({index, 0xFF});
        ASSERT_TRUE(editor.writeBytes(writes));
        overview.update(first, first + 4096);
    }
    ASSERT_TRUE(overview.take(counts.get()));
    EXPECT_EQ(levels(overview), builtLevels(editor, 3, 50));

    // The future is dropped, which does not block, since it comes from a promise. The load may
    // therefore meet this build still running, and the next build must give the second image's
    // levels either way.
    startBuild(overview, 3, 50);
    ASSERT_EQ(editor.load(folder.write("second.bin", patternBytes(SeveralChunks / 2, 2))), FileOutcome::Done);
    counts = startBuild(overview, 3, 50);
    ASSERT_TRUE(overview.take(counts.get()));
    EXPECT_EQ(levels(overview), builtLevels(editor, 3, 50));
}

} // namespace
