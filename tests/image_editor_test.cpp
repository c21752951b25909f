#include "base/conversions.h"
#include "editor/image_editor.h"
#include "tests/support/faulty_file_access.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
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

TEST(ImageEditor, StartsWithoutAnImageInReadOnlyAndBlackAndWhiteModeAtZero)
{
    FaultyFileAccess files;
    const ImageEditor editor(files);
    EXPECT_FALSE(editor.showsImage());
    EXPECT_TRUE(editor.readOnly());
    EXPECT_TRUE(editor.blackAndWhite());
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
    edited.editor.flipBit(0, 7);
    const std::string target = edited.folder.path("saved.bin");
    ASSERT_EQ(edited.editor.saveAs(target), FileOutcome::Done);
    std::ifstream saved(target, std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_EQ(written, edited.image());
}

// What each report said, as the flags' names, with the offset it left.
struct Report {
    std::string changed;
    std::int32_t offset;
    bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& report)
{
    return out << report.changed << "@" << report.offset;
}

std::string namesOf(const EditorChanges& changes)
{
    std::string names;
    const std::pair<bool, const char*> flags[] = {
        {changes.offset, "offset"},         {changes.offsetRange, "range"}, {changes.bytes, "bytes"},
        {changes.readOnly, "readOnly"},     {changes.blackAndWhite, "bw"},  {changes.showsImage, "shows"},
        {changes.favourites, "favourites"},
    };
    for (const auto& [on, name] : flags)
        if (on)
            names += names.empty() ? name : std::string(" ") + name;
    return names;
}

class ReportedEditor : public testing::Test {
protected:
    ReportedEditor()
    {
        edited.editor.onChange = [this](const EditorChanges& changes) {
            seen.push_back({namesOf(changes), edited.editor.offset()});
        };
    }

    EditedImage edited{patternBytes(1000), 0};
    std::vector<Report> seen;
};

TEST_F(ReportedEditor, EveryOffsetChangeIsReportedOnceBeforeItReturns)
{
    edited.editor.moveTo(876);
    edited.editor.moveTo(876);   // no change
    edited.editor.turnWheel(-2); // two notches toward the user: the first reaches the end
    edited.editor.turnWheel(1);
    edited.editor.moveTo(-5);
    edited.editor.turnWheel(3); // at the top already
    edited.editor.turnWheel(-3);
    EXPECT_EQ(seen,
              (std::vector<Report>{{"offset", 876}, {"offset", 880}, {"offset", 872}, {"offset", 0}, {"offset", 24}}));
}

TEST_F(ReportedEditor, EachOperationReportsWhatItChangedOnce)
{
    const std::string other = edited.folder.write("short.bin", patternBytes(200, 3));
    edited.editor.moveTo(800);
    seen.clear();

    edited.editor.setBlackAndWhite(false);
    edited.editor.setBlackAndWhite(false);
    edited.editor.setReadOnly(true);
    edited.editor.setReadOnly(true);
    edited.editor.load(other); // pulls the offset into the shorter image's range
    edited.editor.load(other);
    edited.editor.setReadOnly(false);
    edited.editor.flipBit(5, 0);
    edited.editor.addFavourite("name");
    edited.editor.addFavourite("");
    EXPECT_EQ(seen, (std::vector<Report>{{"bw", 800},
                                         {"readOnly", 800},
                                         {"offset range bytes", 80},
                                         {"range bytes", 80},
                                         {"readOnly", 80},
                                         {"bytes", 80},
                                         {"favourites", 80}}));
}

TEST_F(ReportedEditor, AFirstLoadShowsTheImage)
{
    FaultyFileAccess files;
    ImageEditor editor(files);
    std::vector<std::string> changes;
    editor.onChange = [&](const EditorChanges& changed) { changes.push_back(namesOf(changed)); };
    editor.setReadOnly(false);
    ASSERT_EQ(editor.load(edited.folder.write("first.bin", patternBytes(100))), FileOutcome::Done);
    EXPECT_EQ(changes, (std::vector<std::string>{"readOnly", "range bytes readOnly shows"}));
}

TEST(ImageEditor, FlipsABitOfTheImage)
{
    EditedImage edited(std::vector<std::uint8_t>(0x200), 0x100);
    EXPECT_TRUE(edited.editor.flipBit(0x10A, 2));
    auto expected = std::vector<std::uint8_t>(0x200);
    expected[0x10A] = 0x04;
    EXPECT_EQ(edited.image(), expected);

    EXPECT_TRUE(edited.editor.flipBit(0x10A, 2));
    EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(0x200));
}

TEST(ImageEditor, AFlipKeepsTheOtherBitsOfItsByte)
{
    EditedImage edited({0x12, 0x34, 0x56, 0x78}, 0);
    edited.editor.flipBit(0, 7);
    EXPECT_EQ(edited.image(), (std::vector<std::uint8_t>{0x92, 0x34, 0x56, 0x78}));
}

TEST(ImageEditor, ReadOnlyModeAndBitsOutsideTheImageEditNothing)
{
    EditedImage edited(std::vector<std::uint8_t>(10, 0x55), 0);
    const std::pair<std::size_t, int> bits[] = {{10, 0}, {11, 7}, {SIZE_MAX, 0}, {3, -1}, {3, 8}};
    for (const auto& [index, bit] : bits) {
        EXPECT_FALSE(edited.editor.flipBit(index, bit)) << index << "," << bit;
        EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(10, 0x55)) << index << "," << bit;
    }
    // The last byte is there.
    EXPECT_TRUE(edited.editor.flipBit(9, 0));
    EXPECT_EQ(edited.image()[9], 0x54);

    edited.editor.setReadOnly(true);
    EXPECT_FALSE(edited.editor.flipBit(3, 2));
    EXPECT_EQ(edited.image()[3], 0x55);
}

TEST(ImageEditor, TheLargestOffsetLeavesAWholeViewUnlessTheImageIsShorter)
{
    for (const std::size_t size : {0u, 1u, 119u, 120u, 121u, 1000u}) {
        TemporaryFolder folder;
        FaultyFileAccess files;
        ImageEditor editor(files);
        ASSERT_EQ(editor.load(folder.write("font.auc", patternBytes(size))), FileOutcome::Done) << size;
        EXPECT_EQ(editor.offsetRange().max(), size > 120 ? static_cast<double>(size - 120) : 0.0) << size;
    }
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
