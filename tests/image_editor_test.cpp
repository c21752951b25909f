/*
 * Runs an image editor against files in a temporary folder and compares its bytes, offset, modes,
 * undo history and listener records with expected values. Many tests start from `EditedImage`,
 * which loads the bytes, then turns read only mode off and moves to an offset, in that order
 * because a load turns the mode on and limits the offset. The expected offsets rest on one rule:
 * the largest is the image size less 120, or 0 for a shorter image, so 1000 bytes give 880 and 200
 * give 80. Ranges of bytes are half open throughout, with the end one past the last byte.
 */
#include "base/conversions.h"
#include "editor/image_editor.h"
#include "tests/support/document_recorder.h"
#include "tests/support/faulty_file_access.h"
#include "tests/support/temporary_folder.h"

#include <functional>
#include <optional>
#include <span>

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
    // `editor` takes a reference to `files`, so `files` has to be declared before it: members are
    // built in order of declaration and destroyed in reverse, whatever the order written here.
    EditedImage(const std::vector<std::uint8_t>& bytes, std::int32_t offset) : editor(files)
    {
        // A constructor cannot use the `ASSERT_` macros, which return from the function they stand
        // in; throwing ends the test before it goes on with an editor that has no image.
        if (editor.load(folder.write("image.bin", bytes)) != FileOutcome::Done)
            throw std::runtime_error("the image did not load");
        // Must follow the load, since a successful load turns read only mode back on and edits
        // would then be refused.
        editor.setReadOnly(false);
        // Also after the load: the offset is held to the range the image gives, so a case asking
        // for 800 needs its 1000 bytes in place first.
        editor.moveTo(offset);
    }

    // Returns a copy, so a test can keep the bytes from before an edit and compare them with those
    // after it.
    std::vector<std::uint8_t> image() const { return {editor.bytes().begin(), editor.bytes().end()}; }

    TemporaryFolder folder;
    FaultyFileAccess files;
    ImageEditor editor;
};

TEST(ImageEditor, StartsWithoutAnImageInReadOnlyAndBlackAndWhiteModeAtZero)
{
    FaultyFileAccess files;
    const ImageEditor editor(files);
    EXPECT_FALSE(editor.hasImage());
    EXPECT_TRUE(editor.readOnly());
    EXPECT_TRUE(editor.blackAndWhite());
    EXPECT_TRUE(editor.bytes().empty());
    EXPECT_EQ(editor.offset(), 0);
    // Without an image the range ends at 1, unlike a loaded empty file, whose range ends at 0.
    EXPECT_EQ(editor.offsetRange().max(), 1);
    EXPECT_TRUE(editor.favourites().empty());
}

// Three loads in a row on one editor: one that works, one whose read fails, and one that works
// again with a shorter file. The state set up between the first two is what the failed load must
// leave alone.
TEST(ImageEditor, ALoadShowsTheImageInReadOnlyModeAndAFailedOneChangesNothing)
{
    TemporaryFolder folder;
    FaultyFileAccess files;
    ImageEditor editor(files);
    const auto bytes = patternBytes(1000);
    ASSERT_EQ(editor.load(folder.write("image.bin", bytes)), FileOutcome::Done);
    EXPECT_TRUE(editor.hasImage());
    EXPECT_TRUE(std::ranges::equal(editor.bytes(), bytes));
    EXPECT_EQ(editor.offsetRange().max(), 880);

    // Mode and offset are moved away from what a load would set, so a failing load that touched
    // either before its read was done would show in the checks below.
    editor.setReadOnly(false);
    editor.moveTo(0x100);
    // Added only after the first load, so that it is the second load that meets the fault;
    // `files.reset()` takes it away again before the third.
    files.add({Operation::Read, FaultyFileAccess::Fault::Fail, 0});
    EXPECT_EQ(editor.load(folder.write("other.bin", patternBytes(500, 2))), FileOutcome::ReadFailed);
    EXPECT_TRUE(std::ranges::equal(editor.bytes(), bytes));
    EXPECT_EQ(editor.offset(), 0x100);
    EXPECT_EQ(editor.offsetRange().max(), 880);
    EXPECT_FALSE(editor.readOnly());

    files.reset();
    // The offset is still 0x100, or 256, from before the failed load. The 200 bytes allow at most
    // 200 - 120 = 80, so the load itself has to pull it back.
    ASSERT_EQ(editor.load(folder.write("short.bin", patternBytes(200, 3))), FileOutcome::Done);
    EXPECT_TRUE(editor.readOnly());
    EXPECT_EQ(editor.offset(), 80); // pulled into the shorter image's range
}

TEST(ImageEditor, SaveAsWritesTheWholeImage)
{
    EditedImage edited(patternBytes(300), 0);
    // Makes the image differ from the file it was loaded from; a save that merely copied that file
    // would otherwise pass.
    edited.editor.flipBit(0, 7);
    const std::string target = edited.folder.path("saved.bin");
    ASSERT_EQ(edited.editor.saveAs(target), FileOutcome::Done);
    std::ifstream saved(target, std::ios::binary);
    // `istreambuf_iterator` takes the bytes raw, where `istream_iterator` would skip those that
    // look like white space. The empty braces are the end iterator.
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_EQ(written, edited.image());
}

// The bytes a search found stay while the view stays where it went, and the
// next search goes on from them; once the view moved, even back to the same
// offset, a search starts from the offset.
TEST(ImageEditor, HoldsTheBytesFoundWhileTheViewStaysAndGoesOnFromThem)
{
    std::vector<std::uint8_t> bytes(1000);
    // The second match, at 0x3E0 or 992, lies past the largest offset, 880 or 0x370. The view
    // can't start at it, so offset and match differ there, and a search that went on from the
    // offset would find the same match again.
    for (const std::size_t at : {0x10, 0x3E0})
        std::ranges::copy(std::vector<std::uint8_t>{0xDE, 0xAD, 0xBE, 0xEF}, bytes.begin() + static_cast<long>(at));
    EditedImage edited(bytes, 0);
    ImageEditor& editor = edited.editor;
    const BytePattern pattern = *BytePattern::parse("DE AD BE EF").pattern;
    using Direction = FindSession::Direction;
    EXPECT_EQ(editor.found(), std::nullopt);
    ASSERT_TRUE(editor.find(pattern, Direction::Forward));
    EXPECT_EQ(editor.found(), (FoundBytes{0x10, 0x14}));
    // Changes 0xAD to 0xAC, so the bytes held no longer match the pattern; they are kept all the
    // same, as a place in the image. The second flip restores them, which the search that wraps
    // round to 0x10 depends on.
    editor.flipBit(0x11, 0);
    EXPECT_EQ(editor.found(), (FoundBytes{0x10, 0x14})) << "a flip keeps it";
    editor.flipBit(0x11, 0);
    editor.find(pattern, Direction::Forward);
    EXPECT_EQ(editor.offset(), 0x370);
    EXPECT_EQ(editor.found(), (FoundBytes{0x3E0, 0x3E4}));
    editor.find(pattern, Direction::Forward);
    EXPECT_EQ(editor.found(), (FoundBytes{0x10, 0x14})) << "on from the match, past the end";
    // The view goes away from 0x10 and comes back. If the found bytes were still held, the next
    // search would go on past them to 0x3E0; starting from the offset it finds the match at 0x10
    // itself.
    editor.moveTo(0x370);
    EXPECT_EQ(editor.found(), std::nullopt);
    editor.moveTo(0x10);
    editor.find(pattern, Direction::Forward);
    EXPECT_EQ(editor.found(), (FoundBytes{0x10, 0x14})) << "from the offset, a match at it counts";
    // This pattern is nowhere in the image. A search without a match lets go of the bytes held
    // before but leaves the offset where it was.
    editor.find(*BytePattern::parse("DE AD BE EE").pattern, Direction::Backward);
    EXPECT_EQ(editor.found(), std::nullopt);
    EXPECT_EQ(editor.offset(), 0x10);
}

// Each operation tells each listener once of each fact it changed, and of no
// other; one that changes nothing tells nothing. A load's clamp of the offset
// is part of the image's replacing.
TEST(DocumentEvents, EachOperationTellsTheFactsItChangedOnceEach)
{
    // One operation and the facts each recorder must hear from it, in order. The part after the
    // `@` is the document's offset at the time of telling, so `image@80` also shows that a load
    // has already limited the offset when it tells of the image.
    struct Case {
        const char* name;
        std::function<void(EditedImage&)> operation;
        DocumentRecorder::Heard heard;
    };
    // Byte 5 is far from the offset of 800, so a flip telling of an offset move would stand out;
    // its range reads 5-6 because the end is one past the byte.
    const auto flipped = [](EditedImage& edited) { edited.editor.flipBit(5, 0); };
    // A search for the image's four bytes at `at`, found there, or for bytes
    // it does not hold.
    const auto findAt = [](EditedImage& edited, std::size_t at) {
        // Two hex digits for each byte, joined without spaces, make a pattern of four bytes. `at`
        // must leave four bytes before the end of the image, as nothing here checks the index.
        std::string text;
        for (std::size_t index = at; index < at + 4; ++index)
            text += hexText(edited.editor.bytes()[index], 2);
        edited.editor.find(*BytePattern::parse(text).pattern, FindSession::Direction::Forward);
    };
    const auto findNothing = [](EditedImage& edited) {
        edited.editor.find(*BytePattern::parse("00 01 02 03 04 05 06 07").pattern, FindSession::Direction::Forward);
    };
    // From offset 800 the match at 850 is within the largest offset of 880, so the view moves
    // exactly to it. Cases that need something found first begin with this.
    const auto found = [&](EditedImage& edited) { findAt(edited, 850); };
    // Each case starts at offset 800 of 1000 bytes with read only mode off, black and white mode
    // on and change marks off. Hence `setReadOnly(false)`, `setBlackAndWhite(true)` and
    // `setShowsChanges(false)` change nothing and expect an empty list.
    const Case cases[] = {
        {"load", [](EditedImage& edited) { edited.editor.load(edited.folder.write("short.bin", patternBytes(200))); },
         {"image@80", "readOnly@80"}},
        {"load after an edit",
         [&](EditedImage& edited) {
             flipped(edited);
             // With the mode already on, the load has no change of mode to tell, so `readOnly` is
             // heard once, at 800, from this call. The load does tell `history`, because the flip
             // gave it something to drop.
             edited.editor.setReadOnly(true);
             edited.editor.load(edited.folder.write("short.bin", patternBytes(200)));
         },
         {"bytes 5-6@800", "history@800", "readOnly@800", "image@80", "history@80"}},
        {"failed load", [](EditedImage& edited) { edited.editor.load(edited.folder.path("missing.bin")); }, {}},
        {"flip", flipped, {"bytes 5-6@800", "history@800"}},
        {"flip in read only mode",
         [](EditedImage& edited) {
             // The mode change is the one fact heard: the flip after it is refused and tells
             // neither bytes nor history.
             edited.editor.setReadOnly(true);
             edited.editor.flipBit(5, 0);
         },
         {"readOnly@800"}},
        {"undo",
         [&](EditedImage& edited) {
             flipped(edited);
             edited.editor.undo();
         },
         {"bytes 5-6@800", "history@800", "bytes 5-6@800", "history@800"}},
        {"redo",
         [&](EditedImage& edited) {
             flipped(edited);
             edited.editor.undo();
             edited.editor.redo();
         },
         {"bytes 5-6@800", "history@800", "bytes 5-6@800", "history@800", "bytes 5-6@800", "history@800"}},
        {"undo with nothing done", [](EditedImage& edited) { edited.editor.undo(); }, {}},
        {"import",
         [](EditedImage& edited) {
             // Three writes out of order make one change, told as the single range that covers
             // them: from the lowest index, 20, to one past the highest, 91.
             const ByteWrite writes[] = {{90, 0}, {20, 0}, {60, 0}};
             edited.editor.writeBytes(writes);
         },
         {"bytes 20-91@800", "history@800"}},
        {"import of the bytes as they are",
         [](EditedImage& edited) {
             // Writes byte 7 with the value it already has, so there is no change to tell and no
             // step added to the history.
             const ByteWrite same{7, edited.editor.bytes()[7]};
             edited.editor.writeBytes(std::span(&same, 1));
         },
         {}},
        {"move", [](EditedImage& edited) { edited.editor.moveTo(876); }, {"offset@876"}},
        {"move to where it is", [](EditedImage& edited) { edited.editor.moveTo(800); }, {}},
        {"move past the end", [](EditedImage& edited) { edited.editor.moveTo(5000); }, {"offset@880"}},
        {"read only", [](EditedImage& edited) { edited.editor.setReadOnly(true); }, {"readOnly@800"}},
        {"read only as it is", [](EditedImage& edited) { edited.editor.setReadOnly(false); }, {}},
        {"pixel mode", [](EditedImage& edited) { edited.editor.setBlackAndWhite(false); }, {"pixelMode@800"}},
        {"pixel mode as it is", [](EditedImage& edited) { edited.editor.setBlackAndWhite(true); }, {}},
        {"marks", [](EditedImage& edited) { edited.editor.setShowsChanges(true); }, {"marks@800"}},
        {"marks as they are", [](EditedImage& edited) { edited.editor.setShowsChanges(false); }, {}},
        {"favourite", [](EditedImage& edited) { edited.editor.addFavourite("name"); }, {"favourite@800"}},
        {"favourite without a name", [](EditedImage& edited) { edited.editor.addFavourite(""); }, {}},
        {"going to a favourite",
         [](EditedImage& edited) {
             edited.editor.moveTo(16);
             edited.editor.addFavourite("name");
             // Moves away from the favourite first; going to it from offset 16 would be a move to
             // where the view already is, and would tell nothing.
             edited.editor.moveTo(800);
             edited.editor.goToFavourite(0);
         },
         {"offset@16", "favourite@16", "offset@800", "offset@16"}},
        {"find", found, {"offset@850", "found@850"}},
        {"find at the offset", [&](EditedImage& edited) { findAt(edited, 800); }, {"found@800"}},
        {"find the one match again",
         [&](EditedImage& edited) {
             // The second search wraps round and ends at the same match. Neither the offset nor
             // the found bytes differ from before, so `found` is heard only once.
             findAt(edited, 800);
             findAt(edited, 800);
         },
         {"found@800"}},
        {"find past the offset's range", [&](EditedImage& edited) { findAt(edited, 950); }, {"offset@880", "found@880"}},
        {"find nothing", findNothing, {}},
        {"find nothing after a find",
         [&](EditedImage& edited) {
             // The second `found@850` tells that the held bytes were let go; the failed search
             // moves nothing, so no offset is told.
             found(edited);
             findNothing(edited);
         },
         {"offset@850", "found@850", "found@850"}},
        {"move after a find",
         [&](EditedImage& edited) {
             found(edited);
             edited.editor.moveTo(0);
         },
         {"offset@850", "found@850", "offset@0", "found@0"}},
        {"move to where it is after a find",
         [&](EditedImage& edited) {
             // 850 is where the match put the view, so this is no move: the found bytes stay and
             // nothing more is told. Compare the case before, where a real move drops them after
             // telling the offset.
             found(edited);
             edited.editor.moveTo(850);
         },
         {"offset@850", "found@850"}},
        {"flip after a find",
         [&](EditedImage& edited) {
             found(edited);
             flipped(edited);
         },
         {"offset@850", "found@850", "bytes 5-6@850", "history@850"}},
        {"load after a find",
         [&](EditedImage& edited) {
             // The new image makes the found bytes meaningless, so the load drops them too and
             // tells it last, with the offset already limited to 80.
             found(edited);
             edited.editor.load(edited.folder.write("short.bin", patternBytes(200)));
         },
         {"offset@850", "found@850", "image@80", "readOnly@80", "found@80"}},
        {"forgetting what was found",
         [&](EditedImage& edited) {
             found(edited);
             edited.editor.forgetFound();
         },
         {"offset@850", "found@850", "found@850"}},
        {"forgetting with nothing found", [](EditedImage& edited) { edited.editor.forgetFound(); }, {}},
    };
    for (const Case& c : cases) {
        // A fresh document for each case, with the recorders subscribed after it is built, so that
        // its own load, mode change and move are not in what they hear.
        EditedImage edited(patternBytes(1000), 800);
        DocumentRecorder first(edited.editor);
        DocumentRecorder second(edited.editor);
        {
            // Goes before the operation runs and must take its subscription with it; a document
            // still telling it would call into a destroyed object.
            DocumentRecorder gone(edited.editor);
        }
        c.operation(edited);
        EXPECT_EQ(first.heard, c.heard) << c.name;
        EXPECT_EQ(second.heard, c.heard) << c.name;
    }
}

// A first load also makes the image show; a load that turns read only mode
// on tells so.
TEST(DocumentEvents, AFirstLoadReplacesTheImage)
{
    TemporaryFolder folder;
    FaultyFileAccess files;
    ImageEditor editor(files);
    DocumentRecorder recorder(editor);
    // Turned off so that the load has a mode to change back. The editor starts in read only mode,
    // which is why the first fact heard is this call's own and the last is the load's.
    editor.setReadOnly(false);
    ASSERT_EQ(editor.load(folder.write("first.bin", patternBytes(100))), FileOutcome::Done);
    EXPECT_TRUE(editor.hasImage());
    EXPECT_EQ(recorder.heard, (DocumentRecorder::Heard{"readOnly@0", "image@0", "readOnly@0"}));
}

// A listener that goes while the others are told is not told again, and one
// that comes meanwhile is told from the next operation on; a document that
// goes first leaves its listeners' subscriptions empty.
TEST(DocumentEvents, ListenersComeAndGoAtAnyTime)
{
    EditedImage edited(patternBytes(1000), 0);
    // Ends its own subscription from inside the call that tells it, so the document has to cope
    // with its listeners changing while it goes through them.
    struct Leaving final : DocumentListener {
        // `std::in_place` builds the subscription directly inside the optional from the document
        // and this listener, which must stay at the same address while subscribed.
        explicit Leaving(ImageEditor& document) : subscription(std::in_place, document, *this) {}
        void offsetMoved() override
        {
            ++heard;
            subscription.reset();
        }
        std::optional<DocumentSubscription> subscription;
        int heard = 0;
    };
    // Adds a new listener to the document from inside the call that tells this one.
    struct Coming final : DocumentListener {
        explicit Coming(ImageEditor& document) : document_(document) {}
        void offsetMoved() override
        {
            // Without this test the second move would replace the recorder, and with it the record
            // of what it heard.
            if (!later)
                later.emplace(document_);
        }
        ImageEditor& document_;
        std::optional<DocumentRecorder> later;
    };
    Leaving leaving(edited.editor);
    Coming coming(edited.editor);
    DocumentSubscription comingSubscription(edited.editor, coming);
    // With one leaving listener subscribed before `coming` and one after it, listeners both go and
    // come during the same move, and neither may cause another to be skipped.
    Leaving leavingLast(edited.editor);
    // On this move both `Leaving` listeners hear once and go, and `coming` makes its recorder,
    // which must not hear the move under way. The second move is then the first that recorder
    // hears, hence `offset@16` alone.
    edited.editor.moveTo(8);
    edited.editor.moveTo(16);
    EXPECT_EQ(leaving.heard, 1);
    EXPECT_EQ(leavingLast.heard, 1);
    ASSERT_TRUE(coming.later);
    EXPECT_EQ(coming.later->heard, (DocumentRecorder::Heard{"offset@16"}));

    // Declared outside the block so that it lives on when `shortLived` is destroyed at the end of
    // it; its subscription then has to end without reaching for the editor.
    std::optional<DocumentRecorder> outliving;
    {
        FaultyFileAccess files;
        ImageEditor shortLived(files);
        outliving.emplace(shortLived);
    }
    outliving.reset(); // its subscription leaves no document behind
}

// A view shows a byte with the least move the document can make: the offset
// stays while the byte is among the view's bytes from it.
TEST(ImageEditor, ShowsAByteInAViewWithTheLeastMove)
{
    // `from` is the offset to start at, `byte` the one to show, `viewBytes` how many bytes the
    // view holds from the offset, and `offset` where the document must end up.
    struct Case {
        std::int32_t from;
        std::size_t byte;
        std::size_t viewBytes;
        std::int32_t offset;
    };
    // A byte before the view becomes its first: 119 seen from 500 gives 119. A byte after it
    // becomes its last: 700 - 120 + 1 = 581, and 120 - 8 + 1 = 113. Byte 107 is the last of eight
    // from 100, so nothing moves, while 108 moves the view by one. Byte 999 in eight would need
    // 992, but the document's own limit of 880 holds.
    const Case cases[] = {
        {0, 119, 120, 0}, {500, 119, 120, 119}, {0, 700, 120, 581}, {0, 999, 120, 880},
        {0, 999, 8, 880}, {100, 120, 8, 113},   {100, 107, 8, 100}, {100, 108, 8, 101},
    };
    for (const Case& c : cases) {
        EditedImage edited(patternBytes(1000), c.from);
        edited.editor.showByte(c.byte, c.viewBytes);
        EXPECT_EQ(edited.editor.offset(), c.offset) << c.byte << " in " << c.viewBytes << " from " << c.from;
    }
}

// Bit 0 is the lowest, so bit 2 of a zero byte gives 0x04. The same flip again restores the byte,
// and the whole image is compared to show that no neighbour changed.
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
    // Bit 7 is the highest: 0x12 becomes 0x92. With four bytes the image is far shorter than a
    // view, which limits the offset to 0 but not the editing.
    EditedImage edited({0x12, 0x34, 0x56, 0x78}, 0);
    edited.editor.flipBit(0, 7);
    EXPECT_EQ(edited.image(), (std::vector<std::uint8_t>{0x92, 0x34, 0x56, 0x78}));
}

TEST(ImageEditor, ReadOnlyModeAndBitsOutsideTheImageEditNothing)
{
    EditedImage edited(std::vector<std::uint8_t>(10, 0x55), 0);
    // The first index past the end, one further, the largest index there is, where adding one
    // would wrap to 0, and then a valid byte with a bit on either side of 0 to 7. Each must be
    // refused, not masked into range.
    const std::pair<std::size_t, int> bits[] = {{10, 0}, {11, 7}, {SIZE_MAX, 0}, {3, -1}, {3, 8}};
    for (const auto& [index, bit] : bits) {
        EXPECT_FALSE(edited.editor.flipBit(index, bit)) << index << "," << bit;
        EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(10, 0x55)) << index << "," << bit;
    }
    // The last byte is there.
    EXPECT_TRUE(edited.editor.flipBit(9, 0));
    EXPECT_EQ(edited.image()[9], 0x54);

    edited.editor.setReadOnly(true);
    // Byte 3 and bit 2 are both valid, so it is the mode alone that refuses this flip.
    EXPECT_FALSE(edited.editor.flipBit(3, 2));
    EXPECT_EQ(edited.image()[3], 0x55);
}

TEST(ImageEditor, TheLargestOffsetLeavesAWholeViewUnlessTheImageIsShorter)
{
    // The sizes lie on both sides of 120, with the empty file among them. 121 is the first that
    // gives any room to move, an offset of 1.
    for (const std::size_t size : {0u, 1u, 119u, 120u, 121u, 1000u}) {
        TemporaryFolder folder;
        FaultyFileAccess files;
        ImageEditor editor(files);
        ASSERT_EQ(editor.load(folder.write("font.auc", patternBytes(size))), FileOutcome::Done) << size;
        // The comparison comes before the subtraction because `size` is unsigned: 119 - 120 would
        // wrap to a huge number instead of going below zero.
        EXPECT_EQ(editor.offsetRange().max(), size > 120 ? static_cast<double>(size - 120) : 0.0) << size;
    }
}

// An entry is text, the offset as eight hex digits, then a colon and the name, kept in the order
// added. A favourite without a name is refused and leaves no entry, so the second one added here
// has index 1.
TEST(ImageEditor, FavouritesRecordTheOffsetAndGoBackToIt)
{
    EditedImage edited(patternBytes(1000), 0x1A0);
    EXPECT_TRUE(edited.editor.addFavourite("digit 0"));
    EXPECT_FALSE(edited.editor.addFavourite(""));
    edited.editor.moveTo(0x10);
    EXPECT_TRUE(edited.editor.addFavourite("digit 1"));
    EXPECT_EQ(edited.editor.favourites(), (std::vector<std::string>{"000001A0: digit 0", "00000010: digit 1"}));

    // The view is at 0x10 from adding the second favourite, so reaching 0x1A0 shows that the
    // offset came from the entry.
    edited.editor.goToFavourite(0);
    EXPECT_EQ(edited.editor.offset(), 0x1A0);
    // With none chosen the entry is empty, and its offset no number.
    try {
        edited.editor.goToFavourite(-1);
        // Unlike `FAIL`, `ADD_FAILURE` does not leave the test, so the offset is still checked
        // below.
        ADD_FAILURE() << "no favourite chosen was taken";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'0x' is not a valid integer value");
    }
    EXPECT_EQ(edited.editor.offset(), 0x1A0);
}

} // namespace

namespace {

// Bytes as they differ from what the load read, as the editor tells them.
std::vector<std::pair<std::size_t, int>> changedBitsOf(const ImageEditor& editor)
{
    // Built in rising order of index, so tests can compare it with a literal list. The number with
    // each index is a mask of the bits that differ, and bytes equal to what was loaded are left
    // out.
    std::vector<std::pair<std::size_t, int>> changed;
    for (std::size_t index = 0; index < editor.bytes().size(); ++index)
        if (const int bits = editor.changedBits(index))
            changed.emplace_back(index, bits);
    return changed;
}

// Three steps are made: two flips that leave byte 3 at 0x81, and one write of several bytes. The
// write is one step however many bytes it has, so three undos reach the start and a fourth has
// nothing to do.
TEST(ImageEditor, UndoAndRedoTakeChangesBackAndAgainInOrder)
{
    EditedImage edited(std::vector<std::uint8_t>(200), 0);
    const auto start = edited.image();
    edited.editor.flipBit(3, 0);
    edited.editor.flipBit(3, 7);
    const ByteWrite writes[] = {{10, 0xAA}, {11, 0}, {3, 0x55}};
    EXPECT_TRUE(edited.editor.writeBytes(writes));
    const auto written = edited.image();
    EXPECT_EQ(written[3], 0x55);
    EXPECT_EQ(written[10], 0xAA);

    EXPECT_TRUE(edited.editor.undo());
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
    // The steps left are the two flips of byte 3 and the flip of byte 100, the write having been
    // dropped. Two undos take back byte 100 and then bit 7, which leaves 0x01.
    edited.editor.undo();
    edited.editor.undo();
    EXPECT_EQ(edited.image()[3], 0x01);
}

TEST(ImageEditor, ReadOnlyModeRefusesEveryEditAndALoadStartsANewHistory)
{
    EditedImage edited(std::vector<std::uint8_t>(200), 0);
    edited.editor.flipBit(5, 5);
    edited.editor.flipBit(6, 6);
    // Leaves one step to undo and one to redo, so that the refusals in read only mode can't be due
    // to an empty history.
    edited.editor.undo();
    edited.editor.setReadOnly(true);
    const ByteWrite write{7, 1};
    EXPECT_FALSE(edited.editor.writeBytes(std::span(&write, 1)));
    EXPECT_FALSE(edited.editor.undo());
    EXPECT_FALSE(edited.editor.redo());
    EXPECT_EQ(changedBitsOf(edited.editor), (std::vector<std::pair<std::size_t, int>>{{5, 0x20}}));

    ASSERT_EQ(edited.editor.load(edited.folder.write("other.bin", std::vector<std::uint8_t>(300))), FileOutcome::Done);
    // Back to editing, so the checks below speak of the history the load left and not of the mode.
    edited.editor.setReadOnly(false);
    EXPECT_FALSE(edited.editor.canUndo());
    EXPECT_FALSE(edited.editor.canRedo());
    EXPECT_TRUE(changedBitsOf(edited.editor).empty());
}

// The first write is valid and the second is one past the end of ten bytes. The list is taken
// whole or not at all, so byte 0 stays as it was and no step is recorded.
TEST(ImageEditor, AWriteReachingPastTheImageChangesNothing)
{
    EditedImage edited(std::vector<std::uint8_t>(10), 0);
    const ByteWrite writes[] = {{0, 1}, {10, 1}};
    EXPECT_FALSE(edited.editor.writeBytes(writes));
    EXPECT_EQ(edited.image(), std::vector<std::uint8_t>(10));
    EXPECT_FALSE(edited.editor.canUndo());
}

// A mask compares the byte now with the byte loaded, whatever steps lie between: 0x0F written over
// with 0xF0 gives 0xFF, and a bit flipped twice gives nothing. Undoing can therefore add a mark,
// as it does when the flip back of byte 2 is undone.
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
    // The bytes start at zero, so the mask equals the last value. In the second case the byte ends
    // as it began and must not be marked, and in the third its first write changes nothing yet the
    // later one must still count. Byte 9 makes sure that there is a change to undo in all three.
    for (const Case c : {Case{0x01, 0x03}, Case{0x01, 0x00}, Case{0x00, 0x02}}) {
        EditedImage edited(std::vector<std::uint8_t>(200), 0);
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

// Undo and redo tell which bytes they changed, so that the view asked can
// show them; they move nothing themselves.
TEST(ImageEditor, UndoAndRedoGiveTheBytesTheyChanged)
{
    EditedImage edited(patternBytes(1000), 0);
    const ByteWrite writes[] = {{90, 0}, {20, 0}, {60, 0}};
    edited.editor.writeBytes(writes);
    // Puts the changed bytes, 20 to 90, outside the view, so that an undo or redo which scrolled
    // to them would be caught by the last check.
    edited.editor.moveTo(500);
    const auto undone = edited.editor.undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->first, 20u);
    EXPECT_EQ(undone->end, 91u);
    const auto redone = edited.editor.redo();
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->first, 20u);
    EXPECT_EQ(redone->end, 91u);
    EXPECT_EQ(edited.editor.offset(), 500);
}

// A reader notes the generation and passes it with each request. The read is refused once a load
// has made another generation, or when the range reaches past the image.
TEST(ImageEditor, AReaderOnAnotherThreadReadsOnlyTheImageItBeganOn)
{
    const auto bytes = patternBytes(100);
    EditedImage edited(bytes, 0);
    const std::uint64_t generation = edited.editor.generation();
    std::vector<std::uint8_t> read;
    // Copies the bytes while the call runs, since the span only refers to memory held by the
    // editor, and that image may be replaced later.
    const auto keep = [&](std::span<const std::uint8_t> held) { read.assign(held.begin(), held.end()); };
    EXPECT_TRUE(edited.editor.readUnchanged(generation, 10, 20, keep));
    EXPECT_EQ(read, std::vector<std::uint8_t>(bytes.begin() + 10, bytes.begin() + 20));
    // The end is exclusive, so 100 would still be allowed for 100 bytes and 101 is the first that
    // is not.
    EXPECT_FALSE(edited.editor.readUnchanged(generation, 90, 101, keep));
    // The new file has the same size and the same bytes as the old, so a refusal afterwards can
    // only come from the generation and not from comparing contents.
    ASSERT_EQ(edited.editor.load(edited.folder.write("other.bin", patternBytes(100))), FileOutcome::Done);
    EXPECT_FALSE(edited.editor.readUnchanged(generation, 10, 20, keep));
    EXPECT_TRUE(edited.editor.readUnchanged(edited.editor.generation(), 10, 20, keep));
}

} // namespace
