#include "base/conversions.h"
#include "tests/support/memory_grid.h"
#include "view/grid_view.h"
#include "view/pixel_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// A grid showing `image` from `offset`, with the current cell at (col, row).
struct EditedView {
    EditedView(std::vector<std::uint8_t> bytes, std::int32_t viewOffset, int col, int row)
        : image(std::move(bytes)), offset(viewOffset)
    {
        RefreshView(grid, image, offset);
        grid.currentCol = col;
        grid.currentRow = row;
        grid.repainted.clear();
    }

    void flip() { flipCurrentPixel(grid, image, offset); }

    MemoryGrid grid;
    std::vector<std::uint8_t> image;
    std::int32_t offset;
};

TEST(PixelEditor, FlipsTheBitOfTheCurrentCellInTheImageAndRefreshes)
{
    // Column 20 of row 3 is bit 2 of byte +2 of the row at 0x108.
    EditedView view(std::vector<std::uint8_t>(0x200), 0x100, 20, 3);
    view.flip();

    EXPECT_EQ(view.image[0x10A], 0x04);
    EXPECT_EQ(std::count(view.image.begin(), view.image.end(), 0), 0x200 - 1);
    ASSERT_EQ(view.grid.repainted.size(), 1u);
    EXPECT_EQ(view.grid.repainted[0][3][3], "04");
    EXPECT_EQ(view.grid.repainted[0][20][3], "1");

    view.flip();
    EXPECT_EQ(view.image[0x10A], 0x00);
    EXPECT_EQ(view.grid.Cells(3, 3), "00");
}

TEST(PixelEditor, RebuildsTheWholeByteFromItsEightCells)
{
    // Byte +0 of row 1 is 0x12; its bit 7 is column 33.
    EditedView view({0x12, 0x34, 0x56, 0x78}, 0, 33, 1);
    view.flip();
    EXPECT_EQ(view.image, (std::vector<std::uint8_t>{0x92, 0x34, 0x56, 0x78}));
    EXPECT_EQ(view.grid.Cells(1, 1), "92");
}

TEST(PixelEditor, AClickedCellThatIsNoNumberCountsAsZero)
{
    EditedView view(std::vector<std::uint8_t>(120), 0, 20, 3);
    view.grid.SetCells(20, 3, "x");
    view.flip();
    EXPECT_EQ(view.image[10], 0x04);
}

TEST(PixelEditor, CellsThatAreNoPixelEditNothing)
{
    // Rows below the grid's last one too, however far: their byte's index is never worked out.
    const std::pair<int, int> cells[] = {{0, 1},   {1, 1},  {4, 2},   {5, 1},       {14, 1},      {23, 5},
                                         {32, 30}, {20, 0}, {20, 31}, {6, 1 << 29}, {40, INT_MAX}};
    for (const auto& [col, row] : cells) {
        EditedView view(std::vector<std::uint8_t>(200, 0x55), 0, col, row);
        const auto before = view.grid.texts;
        view.flip();
        EXPECT_EQ(view.image, std::vector<std::uint8_t>(200, 0x55)) << col << "," << row;
        EXPECT_EQ(view.grid.texts, before) << col << "," << row;
        EXPECT_TRUE(view.grid.repainted.empty()) << col << "," << row;
    }
}

TEST(PixelEditor, NeverWritesBehindTheEndOfAShortImage)
{
    // Ten bytes fill rows 1-2 and half of row 3; byte +2 of row 3 does not exist.
    EditedView view(std::vector<std::uint8_t>(10), 0, 20, 3);
    view.flip();
    EXPECT_EQ(view.image, std::vector<std::uint8_t>(10));
    EXPECT_EQ(view.grid.Cells(20, 3), "");

    // Byte +1 of row 3 is the last one.
    view.grid.currentCol = 31;
    view.flip();
    EXPECT_EQ(view.image[9], 0x01);
}

TEST(PixelEditor, ACellThatIsNoNumberStopsTheEditAfterTheFlip)
{
    EditedView view(std::vector<std::uint8_t>(120), 0, 20, 3);
    view.grid.SetCells(15, 3, "x");
    EXPECT_THROW(
        {
            try {
                view.flip();
            } catch (const ConversionError& error) {
                EXPECT_STREQ(error.what(), "'x' is not a valid integer value");
                throw;
            }
        },
        ConversionError);
    EXPECT_EQ(view.grid.Cells(20, 3), "1");
    EXPECT_EQ(view.image, std::vector<std::uint8_t>(120));
}

} // namespace
