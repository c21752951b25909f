/*
 * Checks a narrow strip that draws a whole image, each pixel lighter the more bits of its bytes
 * are set, with a frame round the part in view and a jump request on a left press or drag. The
 * bits are counted on another thread and the counts reach the strip through the event loop, so
 * tests hold and release the image's reads to fix the moment they look, or wait for a colour
 * first. Bytes run along a row, then down, so a pixel's place gives its first byte.
 */
#include "tests/support/held_bytes.h"
#include "tests/support/qt_printers.h"
#include "widgets/overview_strip.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

const QColor Face(0x80, 0x80, 0x00);
const QColor Mark(0xFF, 0x00, 0x00);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Black(0x00, 0x00, 0x00);

// 12 × 100 pixels of 4 bytes each over an image whose first half is set.
constexpr int Rows = 100;
// Each row covers 12 × 4 = 48 bytes, so the set half ends exactly at row 50.
constexpr std::size_t ImageSize = 4800;

std::vector<std::uint8_t> halfSet()
{
    std::vector<std::uint8_t> bytes(ImageSize, 0x00);
    std::fill(bytes.begin(), bytes.begin() + ImageSize / 2, 0xFF);
    return bytes;
}

class Strip {
public:
    explicit Strip(std::vector<std::uint8_t> bytes) : image(std::move(bytes)), strip(image)
    {
        QPalette palette;
        palette.setColor(QPalette::Window, Face);
        palette.setColor(QPalette::Highlight, Mark);
        strip.setPalette(palette);
        strip.resize(OverviewStrip::Width, Rows);
    }

    void show()
    {
        strip.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    }

    QColor at(int x, int y) { return strip.grab().toImage().pixelColor(x, y); }
    // Runs the event loop between looks, which lets finished counts reach the strip.
    bool waitFor(QColor colour, int x, int y)
    {
        return QTest::qWaitFor([&] { return at(x, y) == colour; });
    }

    // Must stay ahead of strip: members are destroyed in reverse order, so the image outlives the
    // strip built on it.
    HeldBytes image;
    OverviewStrip strip;
};

TEST(OverviewStrip, ShowsTheFaceUntilTheSummaryArrivesThenLighterTheMoreBitsAreSet)
{
    Strip shown(halfSet());
    // Set before the strip is shown, so that the build cannot finish before the face colour is
    // checked.
    shown.image.holdReadsReaching(0);
    shown.show();
    shown.image.awaitHeldRead();
    EXPECT_EQ(shown.at(5, 10), Face);
    shown.image.letReadsGo();
    ASSERT_TRUE(shown.waitFor(White, 5, 10));
    for (const int row : {0, Rows / 2 - 1})
        EXPECT_EQ(shown.at(11, row), White) << row;
    for (const int row : {Rows / 2, Rows - 1})
        EXPECT_EQ(shown.at(0, row), Black) << row;

    // A load: the face again until the new image's summary arrives.
    shown.image.holdReadsReaching(0);
    shown.image.replace(std::vector<std::uint8_t>(ImageSize, 0x0F));
    shown.strip.showImage();
    shown.image.awaitHeldRead();
    EXPECT_EQ(shown.at(5, 10), Face);
    shown.image.letReadsGo();
    // 0x0F has four of its eight bits set, and half of 255 comes out as 128.
    EXPECT_TRUE(shown.waitFor(QColor(128, 128, 128), 5, 10));
}

// Each build's counts are posted before its thread ends, so these arrive after
// the build they belong to has been replaced, or the strip has gone.
TEST(OverviewStrip, CountsOfABuildThatWasReplacedOrWhoseStripWentAreDropped)
{
    Strip shown(halfSet());
    shown.image.holdReadsReaching(0);
    shown.show();
    shown.image.awaitHeldRead();
    shown.image.letReadsGo();
    // Now 600 pixels share the 4800 bytes, 8 each, and the set half ends at row 25. Counts made
    // for 100 rows would leave that row white.
    shown.strip.resize(OverviewStrip::Width, Rows / 2);
    ASSERT_TRUE(shown.waitFor(White, 5, Rows / 4 - 1));
    EXPECT_EQ(shown.at(5, Rows / 4), Black);

    HeldBytes image(halfSet());
    auto gone = std::make_unique<OverviewStrip>(image);
    gone->resize(OverviewStrip::Width, Rows);
    image.holdReadsReaching(0);
    gone->show();
    image.awaitHeldRead();
    image.letReadsGo();
    // Nothing is compared after this: the events still queued must simply be handled without the
    // strip.
    gone.reset();
    QCoreApplication::processEvents();
}

TEST(OverviewStrip, AChangeRepaintsThePixelsItTouched)
{
    Strip shown(halfSet());
    shown.show();
    ASSERT_TRUE(shown.waitFor(Black, 0, Rows - 1));
    for (std::size_t index = ImageSize / 2; index < ImageSize / 2 + 6; ++index)
        shown.image.set(index, 0xFF);
    // Pixel 0 of row 50 covers bytes 2400 to 2403, all set now, and pixel 1 covers 2404 to 2407,
    // two of them set. No wait follows, so the new counts must be in place when the call returns.
    shown.strip.showBytes(ImageSize / 2, ImageSize / 2 + 6);
    EXPECT_EQ(shown.at(0, Rows / 2), White);
    EXPECT_EQ(shown.at(1, Rows / 2), QColor(128, 128, 128));
    EXPECT_EQ(shown.at(2, Rows / 2), Black);
}

TEST(OverviewStrip, FramesTheRowsOfThePartShown)
{
    Strip shown(halfSet());
    shown.show();
    ASSERT_TRUE(shown.waitFor(White, 5, 10));
    // Bytes 400 to 799 are rows 8 to 16, framed from 7 to 17.
    shown.strip.showPart(400, 400);
    // 400 / 48 gives row 8 and 799 / 48 row 16. The frame's top and bottom lie one row outside
    // them, while its sides cover columns 0 and 11.
    for (const QPoint frame : {QPoint(5, 7), QPoint(5, 17), QPoint(0, 12), QPoint(11, 12)})
        EXPECT_EQ(shown.at(frame.x(), frame.y()), Mark) << frame.x() << "," << frame.y();
    for (const QPoint image : {QPoint(5, 6), QPoint(5, 8), QPoint(5, 16), QPoint(5, 18)})
        EXPECT_EQ(shown.at(image.x(), image.y()), White) << image.x() << "," << image.y();
    // Bytes 4000 to 4399 are rows 83 to 91.
    shown.strip.showPart(4000, 400);
    EXPECT_EQ(shown.at(5, 7), White);
    EXPECT_EQ(shown.at(5, 82), Mark);
    EXPECT_EQ(shown.at(5, 92), Mark);
    EXPECT_EQ(shown.at(5, 87), Black);
}

TEST(OverviewStrip, ALeftPressOrDragAsksForTheByteUnderThePointer)
{
    struct Case {
        std::size_t imageSize;
        QPoint at;
        std::int64_t byte;
    };
    // The byte is (12 × y + x) × bytes per pixel: (3, 50) is pixel 603, byte 2412. With 300 bytes
    // for 1200 pixels each pixel still takes a whole byte, so (4, 2) is byte 28 and pixel 605 has
    // none.
    const Case cases[] = {
        {ImageSize, {1, 0}, 4},     {ImageSize, {5, 0}, 20}, {ImageSize, {0, 1}, 48}, {ImageSize, {11, 99}, 4796},
        {ImageSize, {3, 50}, 2412}, {300, {4, 2}, 28},       {300, {5, 50}, 299}, // past the image's end: its last byte
    };
    for (const auto& c : cases) {
        Strip shown(std::vector<std::uint8_t>(c.imageSize));
        shown.show();
        const QSignalSpy jumps(&shown.strip, &OverviewStrip::jumpRequested);
        QTest::mouseClick(&shown.strip, Qt::LeftButton, {}, c.at);
        ASSERT_EQ(jumps.count(), 1) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(jumps.at(0).at(0).value<std::int64_t>(), c.byte) << c.at.x() << "," << c.at.y();
    }

    Strip shown(halfSet());
    shown.show();
    const QSignalSpy jumps(&shown.strip, &OverviewStrip::jumpRequested);
    QTest::mouseClick(&shown.strip, Qt::RightButton, {}, {5, 5});
    EXPECT_EQ(jumps.count(), 0) << "a right click";
    QTest::mousePress(&shown.strip, Qt::LeftButton, {}, {1, 0}); // QTest takes (0, 0) for the middle
    QTest::mouseMove(&shown.strip, {0, 10});
    QTest::mouseMove(&shown.strip, {3, 10});
    QTest::mouseRelease(&shown.strip, Qt::LeftButton, {}, {3, 10});
    QTest::mouseMove(&shown.strip, {3, 20});
    std::vector<std::int64_t> bytes;
    for (const auto& jump : jumps)
        bytes.push_back(jump.at(0).value<std::int64_t>());
    // The press and two moves hit pixels 1, 120 and 123; the release on the same spot and the move
    // after it ask for nothing.
    EXPECT_EQ(bytes, (std::vector<std::int64_t>{4, 480, 492})) << "a drag";
}

} // namespace
