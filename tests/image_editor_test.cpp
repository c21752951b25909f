#include "base/conversions.h"
#include "editor/image_editor.h"
#include "tests/support/faulty_file_access.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Operation = FaultyFileAccess::Operation;

// An editor that has loaded `bytes`, with read only mode off, at `offset`.
class EditedImage {
public:
    EditedImage(const std::vector<std::uint8_t>& bytes, std::int32_t offset) : editor(files)
    {
        if (editor.load(folder.write("image.bin", bytes)) != FileOutcome::Done)
            throw std::runtime_error("the image did not load");
        editor.setReadOnly(false);
        editor.moveTo(offset);
    }

    std::vector<std::uint8_t> image() const { return {editor.bytes().begin(), editor.bytes().end()}; }

    TemporaryFolder folder;
    FaultyFileAccess files;
    ImageEditor editor;
};

TEST(ImageEditor, StartsWithoutAnImageInReadOnlyModeAtZero)
{
    FaultyFileAccess files;
    const ImageEditor editor(files);
    EXPECT_FALSE(editor.showsImage());
    EXPECT_TRUE(editor.readOnly());
    EXPECT_TRUE(editor.bytes().empty());
    EXPECT_EQ(editor.offset(), 0);
    EXPECT_EQ(editor.offsetRange().max(), 1);
    EXPECT_TRUE(editor.favourites().empty());
}

TEST(ImageEditor, ALoadShowsTheImageInReadOnlyModeAndAFailedOneChangesNothing)
{
    TemporaryFolder folder;
    FaultyFileAccess files;
    ImageEditor editor(files);
    const auto bytes = patternBytes(1000);
    ASSERT_EQ(editor.load(folder.write("image.bin", bytes)), FileOutcome::Done);
    EXPECT_TRUE(editor.showsImage());
    EXPECT_TRUE(std::ranges::equal(editor.bytes(), bytes));
    EXPECT_EQ(editor.offsetRange().max(), 880);

    editor.setReadOnly(false);
    editor.moveTo(0x100);
    files.add({Operation::Read, FaultyFileAccess::Fault::Fail, 0});
    EXPECT_EQ(editor.load(folder.write("other.bin", patternBytes(500, 2))), FileOutcome::ReadFailed);
    EXPECT_TRUE(std::ranges::equal(editor.bytes(), bytes));
    EXPECT_EQ(editor.offset(), 0x100);
    EXPECT_EQ(editor.offsetRange().max(), 880);
    EXPECT_FALSE(editor.readOnly());

    files.reset();
    ASSERT_EQ(editor.load(folder.write("short.bin", patternBytes(200, 3))), FileOutcome::Done);
    EXPECT_TRUE(editor.readOnly());
    EXPECT_EQ(editor.offset(), 80); // pulled into the shorter image's range
}

TEST(ImageEditor, SaveAsWritesTheWholeImage)
{
    EditedImage edited(patternBytes(300), 0);
    edited.editor.flipPixel(33, 1);
    const std::string target = edited.folder.path("saved.bin");
    ASSERT_EQ(edited.editor.saveAs(target), FileOutcome::Done);
    std::ifstream saved(target, std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_EQ(written, edited.image());
}

TEST(ImageEditor, EveryOffsetChangeIsReportedOnceBeforeItReturns)
{
    EditedImage edited(patternBytes(1000), 0);
    std::vector<std::int32_t> seen;
    edited.editor.onOffsetChange = [&] { seen.push_back(edited.editor.offset()); };

    edited.editor.moveTo(876);
    edited.editor.moveTo(876);   // no change
    edited.editor.turnWheel(-2); // two notches toward the user: the first reaches the end
    edited.editor.turnWheel(1);
    edited.editor.moveTo(-5);
    edited.editor.turnWheel(3); // at the top already
    EXPECT_EQ(seen, (std::vector<std::int32_t>{876, 880, 872, 0}));
}

TEST(ImageEditor, FlipsTheBitOfAPixelCellInTheImage)
{
    // Column 20 of row 3 is bit 2 of byte +2 of the row at 0x108.
    EditedImage edited(std::vector<std::uint8_t>(0x200), 0x100);
    EXPECT_TRUE(edited.editor.flipPixel(20, 3));
    auto expected = std::vector<std::uint8_t>(0x200);
    expected[0x10A] = 0x04;
    EXPECT_EQ(edited.image(), expected);

    EXPECT_TRUE(edited.editor.flipPixel(20, 3));
    EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(0x200));
}

TEST(ImageEditor, AFlipKeepsTheOtherBitsOfItsByte)
{
    // Byte +0 of row 1 is 0x12; its bit 7 is column 33.
    EditedImage edited({0x12, 0x34, 0x56, 0x78}, 0);
    edited.editor.flipPixel(33, 1);
    EXPECT_EQ(edited.image(), (std::vector<std::uint8_t>{0x92, 0x34, 0x56, 0x78}));
}

TEST(ImageEditor, ReadOnlyModeAndCellsThatAreNoPixelEditNothing)
{
    EditedImage edited(std::vector<std::uint8_t>(200, 0x55), 0);
    // Rows below the grid's last one too, however far: their byte's index is never worked out.
    const std::pair<int, int> cells[] = {{0, 1},   {1, 1},  {4, 2},   {5, 1},       {14, 1},      {23, 5},
                                         {32, 30}, {20, 0}, {20, 31}, {6, 1 << 29}, {40, INT_MAX}};
    for (const auto& [col, row] : cells) {
        EXPECT_FALSE(edited.editor.flipPixel(col, row)) << col << "," << row;
        EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(200, 0x55)) << col << "," << row;
    }
    edited.editor.setReadOnly(true);
    EXPECT_FALSE(edited.editor.flipPixel(20, 3));
    EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(200, 0x55));
}

TEST(ImageEditor, NeverWritesBehindTheEndOfAShortImage)
{
    // Ten bytes fill rows 1-2 and half of row 3; byte +2 of row 3 does not exist.
    EditedImage edited(std::vector<std::uint8_t>(10), 0);
    EXPECT_FALSE(edited.editor.flipPixel(20, 3));
    EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(10));

    // Byte +1 of row 3 is the last one.
    EXPECT_TRUE(edited.editor.flipPixel(31, 3));
    EXPECT_EQ(edited.image()[9], 0x01);
}

TEST(ImageEditor, FavouritesRecordTheOffsetAndGoBackToIt)
{
    EditedImage edited(patternBytes(1000), 0x1A0);
    EXPECT_TRUE(edited.editor.addFavourite("digit 0"));
    EXPECT_FALSE(edited.editor.addFavourite(""));
    edited.editor.moveTo(0x10);
    EXPECT_TRUE(edited.editor.addFavourite("digit 1"));
    EXPECT_EQ(edited.editor.favourites(), (std::vector<std::string>{"000001A0: digit 0", "00000010: digit 1"}));

    edited.editor.goToFavourite(0);
    EXPECT_EQ(edited.editor.offset(), 0x1A0);
    // With none chosen the entry is empty, and its offset no number.
    try {
        edited.editor.goToFavourite(-1);
        ADD_FAILURE() << "no favourite chosen was taken";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'0x' is not a valid integer value");
    }
    EXPECT_EQ(edited.editor.offset(), 0x1A0);
}

} // namespace
