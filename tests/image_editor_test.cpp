/*
 * Exercises an image editor through its public calls: loading, saving, moving the view, flipping
 * bits, favourites, undo history and change reports. EditedImage writes a file into a temporary
 * folder, loads it and turns read only mode off, so a test can edit at once. ReportedEditor adds a
 * callback that records each report as text, together with the offset at that moment. The editor
 * reaches its files through FaultyFileAccess, which lets a test make a read fail. Many numbers
 * rest on a view of 120 bytes: an image of 1000 bytes has offsets from 0 to 880.
 */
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
        // A constructor cannot use the ASSERT macros, which return from the function they stand
        // in, so a failed load throws and googletest reports the exception as a failure.
        if (editor.load(folder.write("image.bin", bytes)) != FileOutcome::Done)
            throw std::runtime_error("the image did not load");
        // These two calls must follow the load: a successful load turns read only mode on, and the
        // range that limits the offset comes from the loaded image.
        editor.setReadOnly(false);
        editor.moveTo(offset);
    }

    // Returns a copy, so a test can hold the image from before an edit and compare it with a later
    // one.
    std::vector<std::uint8_t> image() const { return {editor.bytes().begin(), editor.bytes().end()}; }

    // The order of these members matters: the file layer must exist before the editor that is
    // built on it, and it is destroyed after the editor.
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
    // Without an image the range ends at 1, whereas a loaded image of 120 bytes or fewer gives 0.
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
    // The last whole view of 120 bytes begins at 1000 - 120 = 880.
    EXPECT_EQ(editor.offsetRange().max(), 880);

    editor.setReadOnly(false);
    editor.moveTo(0x100);
    // The third value picks the call that fails, and 0 stands for each one, so reads go on failing
    // until the reset below.
    files.add({Operation::Read, FaultyFileAccess::Fault::Fail, 0});
    EXPECT_EQ(editor.load(folder.write("other.bin", patternBytes(500, 2))), FileOutcome::ReadFailed);
    EXPECT_TRUE(std::ranges::equal(editor.bytes(), bytes));
    EXPECT_EQ(editor.offset(), 0x100);
    EXPECT_EQ(editor.offsetRange().max(), 880);
    // Read only mode was turned off above, and only a load that succeeds may turn it on again.
    EXPECT_FALSE(editor.readOnly());

    // Clears the fault, so that the next load can read its file.
    files.reset();
    ASSERT_EQ(editor.load(folder.write("short.bin", patternBytes(200, 3))), FileOutcome::Done);
    EXPECT_TRUE(editor.readOnly());
    EXPECT_EQ(editor.offset(), 80); // pulled into the shorter image's range
}

TEST(ImageEditor, SaveAsWritesTheWholeImage)
{
    EditedImage edited(patternBytes(300), 0);
    // The flip makes the image differ from the file it came from, so a save that merely copied
    // that file would not pass.
    edited.editor.flipBit(0, 7);
    const std::string target = edited.folder.path("saved.bin");
    ASSERT_EQ(edited.editor.saveAs(target), FileOutcome::Done);
    std::ifstream saved(target, std::ios::binary);
    // The empty braces become the end-of-stream iterator. Characters are converted to unsigned
    // bytes, so values above 0x7F compare correctly.
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_EQ(written, edited.image());
}

// What each report said, as the flags' names, with the offset it left.
struct Report {
    std::string changed;
    std::int32_t offset;
    // Comparing whole vectors of reports checks their number and order as well as their contents.
    bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& report)
{
    return out << report.changed << "@" << report.offset;
}

std::string namesOf(const EditorChanges& changes)
{
    // The names are joined by spaces in the order of the table, not in the order of the changes. A
    // load that moves the offset gives "offset range bytes", and expected strings must be spelled
    // in that order.
    std::string names;
    const std::pair<bool, const char*> flags[] = {
        {changes.offset, "offset"},         {changes.offsetRange, "range"}, {changes.bytes, "bytes"},
        {changes.readOnly, "readOnly"},     {changes.blackAndWhite, "bw"},  {changes.showsImage, "shows"},
        {changes.favourites, "favourites"}, {changes.marks, "marks"},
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
        // Installed after the image has loaded, so the load and the calls that prepare the editor
        // are not recorded. The offset is read inside the callback, which shows that the new value
        // is already in place when the report arrives.
        edited.editor.onChange = [this](const EditorChanges& changes) {
            seen.push_back({namesOf(changes), edited.editor.offset()});
        };
    }

    EditedImage edited{patternBytes(1000), 0};
    std::vector<Report> seen;
};

// A notch is 8 bytes. From 876 the first notch would reach 884 and is held at 880, the second
// changes nothing, and both together give one report. One notch back gives 872, -5 is held at 0,
// and three notches down from there give 24.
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
    // Drops the report of the move to 800, which only prepares the pull to 80 by the shorter
    // image.
    seen.clear();

    edited.editor.setBlackAndWhite(false);
    edited.editor.setBlackAndWhite(false);
    // Read only mode is already on when the loads come, so their reports do not name it.
    edited.editor.setReadOnly(true);
    edited.editor.setReadOnly(true);
    edited.editor.load(other); // pulls the offset into the shorter image's range
    // Loading the same file again still reports the range and the bytes, though the range has the
    // same end. The offset stays at 80 and is not named.
    edited.editor.load(other);
    edited.editor.setReadOnly(false);
    edited.editor.flipBit(5, 0);
    edited.editor.addFavourite("name");
    // An empty name is refused, so it adds no report.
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
    // With read only mode off beforehand, the load has to turn it on, and that shows up as
    // "readOnly" in its one report. The offset is 0 before and after, so it is not named.
    editor.setReadOnly(false);
    ASSERT_EQ(editor.load(edited.folder.write("first.bin", patternBytes(100))), FileOutcome::Done);
    EXPECT_EQ(changes, (std::vector<std::string>{"readOnly", "range bytes readOnly shows"}));
}

TEST(ImageEditor, FlipsABitOfTheImage)
{
    EditedImage edited(std::vector<std::uint8_t>(0x200), 0x100);
    // The index counts from the start of the image, not from the offset 0x100. Bit 2 is the value
    // 1 << 2 = 0x04, so bit 0 is the lowest.
    EXPECT_TRUE(edited.editor.flipBit(0x10A, 2));
    auto expected = std::vector<std::uint8_t>(0x200);
    expected[0x10A] = 0x04;
    EXPECT_EQ(edited.image(), expected);

    // A second flip of the same bit restores the byte.
    EXPECT_TRUE(edited.editor.flipBit(0x10A, 2));
    EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(0x200));
}

TEST(ImageEditor, AFlipKeepsTheOtherBitsOfItsByte)
{
    EditedImage edited({0x12, 0x34, 0x56, 0x78}, 0);
    // Bit 7 is 0x80, and 0x12 with that bit turned over is 0x92.
    edited.editor.flipBit(0, 7);
    EXPECT_EQ(edited.image(), (std::vector<std::uint8_t>{0x92, 0x34, 0x56, 0x78}));
}

TEST(ImageEditor, ReadOnlyModeAndBitsOutsideTheImageEditNothing)
{
    EditedImage edited(std::vector<std::uint8_t>(10, 0x55), 0);
    // Index 10 is the first one behind ten bytes, and SIZE_MAX would wrap to 0 if a check added 1
    // to it. Bits run from 0 to 7, so -1 and 8 are the nearest wrong values.
    const std::pair<std::size_t, int> bits[] = {{10, 0}, {11, 7}, {SIZE_MAX, 0}, {3, -1}, {3, 8}};
    for (const auto& [index, bit] : bits) {
        EXPECT_FALSE(edited.editor.flipBit(index, bit)) << index << "," << bit;
        EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(10, 0x55)) << index << "," << bit;
    }
    // The last byte is there.
    EXPECT_TRUE(edited.editor.flipBit(9, 0));
    // 0x55 has bit 0 set, so the flip clears it and leaves 0x54.
    EXPECT_EQ(edited.image()[9], 0x54);

    edited.editor.setReadOnly(true);
    // Index and bit are both valid here, so the mode alone is the reason for the refusal.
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
        // The size is compared first because the subtraction is unsigned: 119 - 120 would wrap to
        // a huge number instead of giving 0. A size of 121 gives 1.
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
    // An entry is the offset as eight upper-case hexadecimal digits, a colon and the name. Entries
    // keep the order in which they were added, not the order of their offsets.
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
    // The conversion fails before the view moves, so the offset is still that of the first
    // favourite.
    EXPECT_EQ(edited.editor.offset(), 0x1A0);
}

} // namespace

namespace {

// Bytes as they differ from what the load read, as the editor tells them.
std::vector<std::pair<std::size_t, int>> changedBitsOf(const ImageEditor& editor)
{
    std::vector<std::pair<std::size_t, int>> changed;
    // The pairs come out in ascending order of index, whatever the order of the edits. A byte
    // whose changed bits are 0 is left out.
    for (std::size_t index = 0; index < editor.bytes().size(); ++index)
        if (const int bits = editor.changedBits(index))
            changed.emplace_back(index, bits);
    return changed;
}

TEST(ImageEditor, UndoAndRedoTakeChangesBackAndAgainInOrder)
{
    EditedImage edited(std::vector<std::uint8_t>(200), 0);
    const auto start = edited.image();
    edited.editor.flipBit(3, 0);
    edited.editor.flipBit(3, 7);
    // Three writes form one step of the history. Byte 11 gets the value it already has, and byte 3
    // overwrites the result of two earlier flips.
    const ByteWrite writes[] = {{10, 0xAA}, {11, 0}, {3, 0x55}};
    EXPECT_TRUE(edited.editor.writeBytes(writes));
    const auto written = edited.image();
    EXPECT_EQ(written[3], 0x55);
    EXPECT_EQ(written[10], 0xAA);

    EXPECT_TRUE(edited.editor.undo());
    // One undo takes back the whole group, and byte 3 returns to what the two flips made of it:
    // 0x01 and 0x80 give 0x81.
    EXPECT_EQ(edited.image()[3], 0x81);
    EXPECT_EQ(edited.image()[10], 0);
    EXPECT_TRUE(edited.editor.undo());
    EXPECT_TRUE(edited.editor.undo());
    EXPECT_EQ(edited.image(), start);
    EXPECT_FALSE(edited.editor.undo());

    EXPECT_TRUE(edited.editor.redo());
    EXPECT_TRUE(edited.editor.redo());
    EXPECT_TRUE(edited.editor.redo());
    EXPECT_EQ(edited.image(), written);
    EXPECT_FALSE(edited.editor.redo());

    // A new change after undoing drops what could be redone.
    edited.editor.undo();
    edited.editor.flipBit(100, 1);
    EXPECT_FALSE(edited.editor.canRedo());
    EXPECT_FALSE(edited.editor.redo());
    // The first undo takes back the flip in byte 100, the second the flip of bit 7 in byte 3,
    // which leaves 0x01.
    edited.editor.undo();
    edited.editor.undo();
    EXPECT_EQ(edited.image()[3], 0x01);
}

TEST(ImageEditor, ReadOnlyModeRefusesEveryEditAndALoadStartsANewHistory)
{
    EditedImage edited(std::vector<std::uint8_t>(200), 0);
    edited.editor.flipBit(5, 5);
    edited.editor.flipBit(6, 6);
    // Leaves one step to undo and one to redo, so that the refusals below come from the mode and
    // not from an empty history.
    edited.editor.undo();
    edited.editor.setReadOnly(true);
    const ByteWrite write{7, 1};
    EXPECT_FALSE(edited.editor.writeBytes(std::span(&write, 1)));
    EXPECT_FALSE(edited.editor.undo());
    EXPECT_FALSE(edited.editor.redo());
    EXPECT_EQ(changedBitsOf(edited.editor), (std::vector<std::pair<std::size_t, int>>{{5, 0x20}}));

    ASSERT_EQ(edited.editor.load(edited.folder.write("other.bin", std::vector<std::uint8_t>(300))), FileOutcome::Done);
    // Turned off again so that read only mode cannot be what makes undo and redo unavailable.
    edited.editor.setReadOnly(false);
    EXPECT_FALSE(edited.editor.canUndo());
    EXPECT_FALSE(edited.editor.canRedo());
    EXPECT_TRUE(changedBitsOf(edited.editor).empty());
}

TEST(ImageEditor, AWriteReachingPastTheImageChangesNothing)
{
    EditedImage edited(std::vector<std::uint8_t>(10), 0);
    // The first write would fit and the second lies one past the end. The group is taken whole or
    // not at all, so byte 0 stays 0 and no step enters the history.
    const ByteWrite writes[] = {{0, 1}, {10, 1}};
    EXPECT_FALSE(edited.editor.writeBytes(writes));
    EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(10));
    EXPECT_FALSE(edited.editor.canUndo());
}

TEST(ImageEditor, TheChangesSinceTheLoadAreTheBitsThatDifferNow)
{
    EditedImage edited(std::vector<std::uint8_t>(200, 0x0F), 0);
    edited.editor.flipBit(1, 0);
    edited.editor.flipBit(1, 7);
    edited.editor.flipBit(2, 3);
    edited.editor.flipBit(2, 3); // flipped back
    const ByteWrite writes[] = {{150, 0xF0}, {151, 0x0F}};
    edited.editor.writeBytes(writes); // the second byte is as it was
    using Changed = std::vector<std::pair<std::size_t, int>>;
    // The bits are the difference between the loaded and the present value: 0x0F against 0xF0
    // gives 0xFF. Byte 2 was flipped twice and byte 151 got its old value, so neither appears.
    EXPECT_EQ(changedBitsOf(edited.editor), (Changed{{1, 0x81}, {150, 0xFF}}));
    edited.editor.undo();
    edited.editor.undo(); // the flip back
    EXPECT_EQ(changedBitsOf(edited.editor), (Changed{{1, 0x81}, {2, 0x08}}));
    edited.editor.redo();
    EXPECT_EQ(changedBitsOf(edited.editor), (Changed{{1, 0x81}}));
}

// A byte written twice in one change takes the last value; undone, it is as
// the load read it and no longer marked.
TEST(ImageEditor, AByteWrittenTwiceInOneChangeTakesTheLastValue)
{
    struct Case {
        std::uint8_t first, last;
    };
    // The loaded byte is 0, so the changed bits equal the last value. The cases are two real
    // changes, a change taken back within the group, and a first write that changes nothing.
    for (const Case c : {Case{0x01, 0x03}, Case{0x01, 0x00}, Case{0x00, 0x02}}) {
        EditedImage edited(std::vector<std::uint8_t>(200), 0);
        // The write to byte 9 separates the two writes to byte 5. Undoing must bring back the
        // loaded 0, not the value of the first write.
        const ByteWrite writes[] = {{5, c.first}, {9, 0x80}, {5, c.last}};
        EXPECT_TRUE(edited.editor.writeBytes(writes));
        EXPECT_EQ(edited.image()[5], c.last);
        EXPECT_EQ(edited.editor.changedBits(5), c.last) << int{c.first} << " then " << int{c.last};
        EXPECT_TRUE(edited.editor.undo());
        EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(200));
        EXPECT_TRUE(changedBitsOf(edited.editor).empty()) << int{c.first} << " then " << int{c.last};
        EXPECT_TRUE(edited.editor.redo());
        EXPECT_EQ(edited.image()[5], c.last);
        EXPECT_EQ(edited.editor.changedBits(5), c.last);
    }
}

TEST_F(ReportedEditor, UndoMovesTheViewTheLeastItMustToShowTheByte)
{
    // The view shows 120 bytes from the offset; the image has 1000.
    struct Case {
        std::int32_t flippedAt, undoneAt;
        std::size_t byte;
        std::int32_t offset;
    };
    // To show byte 700 last in a view of 120 bytes, the offset must be 700 - 119 = 581.
    const Case cases[] = {
        {0, 0, 119, 0},     // in the view: it stays
        {0, 500, 119, 119}, // above: the byte comes first
        {500, 0, 700, 581}, // below: the byte comes last
        {0, 880, 999, 880}, // the last byte at the end of the range
        {880, 0, 999, 880},
    };
    for (const Case& c : cases) {
        edited.editor.moveTo(c.flippedAt);
        edited.editor.flipBit(c.byte, 0);
        edited.editor.moveTo(c.undoneAt);
        seen.clear();
        EXPECT_TRUE(edited.editor.undo());
        const std::string moved = c.offset != c.undoneAt ? "offset bytes" : "bytes";
        EXPECT_EQ(seen, (std::vector<Report>{{moved, c.offset}})) << c.byte;
        edited.editor.moveTo(c.undoneAt);
        seen.clear();
        EXPECT_TRUE(edited.editor.redo());
        EXPECT_EQ(seen, (std::vector<Report>{{moved, c.offset}})) << c.byte;
        // Puts the loaded bytes back before the next case.
        edited.editor.undo();
    }
}

TEST_F(ReportedEditor, EditsReportTheBytesTheyChanged)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    // Replaces the fixture's callback, so this test collects ranges and leaves the recorded
    // reports empty.
    edited.editor.onChange = [&](const EditorChanges& changes) {
        if (changes.bytes)
            ranges.emplace_back(changes.firstByte, changes.endByte);
    };
    edited.editor.flipBit(40, 0);
    const ByteWrite writes[] = {{90, 0}, {20, 0}, {60, 0}};
    edited.editor.writeBytes(writes);
    edited.editor.undo();
    ASSERT_EQ(edited.editor.load(edited.folder.write("short.bin", patternBytes(300))), FileOutcome::Done);
    using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;
    // A range includes its first byte and excludes its end. Writes to 90, 20 and 60 are reported
    // as the one span from 20 to 91, with the untouched bytes between them, and a load reports the
    // whole image.
    EXPECT_EQ(ranges, (Ranges{{40, 41}, {20, 91}, {20, 91}, {0, 300}}));
}

TEST_F(ReportedEditor, TheMarksGoOnAndOffOnce)
{
    edited.editor.setShowsChanges(true);
    edited.editor.setShowsChanges(true);
    edited.editor.setShowsChanges(false);
    // Two reports for three calls: turning the marks on a second time changes nothing.
    EXPECT_EQ(seen, (std::vector<Report>{{"marks", 0}, {"marks", 0}}));
}

TEST(ImageEditor, AReaderOnAnotherThreadReadsOnlyTheImageItBeganOn)
{
    const auto bytes = patternBytes(100);
    EditedImage edited(bytes, 0);
    // Identifies the loaded image, and is passed back so that a read can be refused once another
    // load has taken place.
    const std::uint64_t loads = edited.editor.loads();
    std::vector<std::uint8_t> read;
    // Copies the bytes during the call, so that the test can compare them after it has returned.
    const auto keep = [&](std::span<const std::uint8_t> held) { read.assign(held.begin(), held.end()); };
    EXPECT_TRUE(edited.editor.readUnchanged(loads, 10, 20, keep));
    EXPECT_EQ(read, std::vector<std::uint8_t>(bytes.begin() + 10, bytes.begin() + 20));
    // The end is exclusive, so 100 would be the largest one allowed for this image.
    EXPECT_FALSE(edited.editor.readUnchanged(loads, 90, 101, keep));
    ASSERT_EQ(edited.editor.load(edited.folder.write("other.bin", patternBytes(100))), FileOutcome::Done);
    // The new image has the same length and the same bytes, so the refusal rests on the load
    // number and not on a comparison of contents.
    EXPECT_FALSE(edited.editor.readUnchanged(loads, 10, 20, keep));
    EXPECT_TRUE(edited.editor.readUnchanged(edited.editor.loads(), 10, 20, keep));
}

} // namespace
