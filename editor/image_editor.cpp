/*
 * Carries out the operations on the image and tells onChange what each one changed. New edits pass
 * through writeBytes, which records them in the history and hands them to apply; undo and redo
 * take a change from the history and reach apply through replay. The image's bytes and the load
 * count change only under bytesLock_, which readUnchanged also holds while it reads. The editing
 * methods read the bytes without it, so they belong on one thread.
 */
#include "editor/image_editor.h"

#include "navigation/favourite_entry.h"
#include "view/grid_layout.h"

#include <algorithm>
#include <iterator>
#include <utility>

FileOutcome ImageEditor::load(const std::string& path)
{
    // The file is read before the lock is taken, so readers wait only for the move below, and a
    // failure returns with nothing touched.
    LoadedImage loaded = loadImage(path, files_);
    if (loaded.outcome != FileOutcome::Done)
        return loaded.outcome;
    const double before = range_.position();
    {
        const std::lock_guard lock(bytesLock_);
        image_ = std::move(loaded.image);
        // Raised under the same lock as the replacing, so a reader that still has the old number
        // is refused instead of given the new image's bytes.
        ++loads_;
    }
    // Both hold indexes and values of the image just replaced.
    history_.clear();
    originals_.clear();
    range_.setMax(GridLayout::largestViewOffset(image_.size));
    EditorChanges changes;
    changes.offset = range_.position() != before;
    changes.offsetRange = true;
    changes.bytes = true;
    changes.endByte = image_.bytes().size();
    // The exchange yields the old value, so this is reported for the first load only, and read
    // only mode just when it had been off.
    changes.showsImage = !std::exchange(showsImage_, true);
    changes.readOnly = !std::exchange(readOnly_, true);
    report(changes);
    return FileOutcome::Done;
}

FileOutcome ImageEditor::saveAs(const std::string& path) const
{
    return saveImage(image_, path, files_);
}

void ImageEditor::moveTo(double position)
{
    EditorChanges changes;
    changes.offset = range_.setPosition(position);
    report(changes);
}

// The notches of one turn are one move: each step is clamped where the one
// before it was, so they end where their sum does.
void ImageEditor::turnWheel(int notches)
{
    // Multiplied as a double, so a large count of notches cannot overflow an int.
    moveTo(range_.position() - double{GridLayout::WheelStepBytes} * notches);
}

void ImageEditor::setReadOnly(bool on)
{
    EditorChanges changes;
    changes.readOnly = std::exchange(readOnly_, on) != on;
    report(changes);
}

void ImageEditor::setBlackAndWhite(bool on)
{
    EditorChanges changes;
    changes.blackAndWhite = std::exchange(blackAndWhite_, on) != on;
    report(changes);
}

bool ImageEditor::flipBit(std::size_t index, int bit)
{
    if (bit < 0 || bit > 7 || index >= image_.bytes().size())
        return false;
    // Bit 7 gives the mask 0x80, which turns 0x41 into 0xC1.
    const ByteWrite flip{index, static_cast<std::uint8_t>(image_.bytes()[index] ^ (1u << bit))};
    return writeBytes(std::span(&flip, 1));
}

bool ImageEditor::writeBytes(std::span<const ByteWrite> writes)
{
    const std::span<const std::uint8_t> bytes = image_.bytes();
    // One index out of range refuses the whole set before any byte is touched.
    if (readOnly_ || std::ranges::any_of(writes, [&](const ByteWrite& write) { return write.index >= bytes.size(); }))
        return false;
    // A byte written more than once takes the last value written, as one edit:
    // each edit's `before` must be what the byte held before the change.
    std::vector<ByteWrite> byIndex(writes.begin(), writes.end());
    // The sort must be stable: writes to one index keep their order, so the last of each run holds
    // the value that counts.
    std::ranges::stable_sort(byIndex, {}, &ByteWrite::index);
    std::vector<ByteEdit> edits;
    for (auto write = byIndex.begin(); write != byIndex.end(); ++write) {
        const bool writtenAgain = std::next(write) != byIndex.end() && std::next(write)->index == write->index;
        // Writes of 1 to byte 5, 7 to byte 2 and 3 to byte 5 leave two edits, byte 2 to 7 and byte
        // 5 to 3. A byte that already holds its value gets none.
        if (!writtenAgain && bytes[write->index] != write->value)
            edits.push_back({static_cast<std::uint32_t>(write->index), bytes[write->index], write->value});
    }
    // With no edits left, nothing is recorded or reported, yet the writes count as taken.
    history_.record(edits);
    report(apply(edits, false));
    return true;
}

bool ImageEditor::undo()
{
    // The checks come first because undo() already moves the history's count, and because
    // replaying an empty change would show byte 0.
    return !readOnly_ && history_.canUndo() && replay(history_.undo(), true);
}

bool ImageEditor::redo()
{
    return !readOnly_ && history_.canRedo() && replay(history_.redo(), false);
}

bool ImageEditor::replay(std::span<const ByteEdit> edits, bool back)
{
    EditorChanges changes = apply(edits, back);
    // Needs the first byte that apply found; the move and the bytes then go out in one report.
    changes.offset = showByte(changes.firstByte);
    report(changes);
    return true;
}

// A change holds each byte once, so its edits may be applied in any order.
EditorChanges ImageEditor::apply(std::span<const ByteEdit> edits, bool back)
{
    EditorChanges changes;
    if (edits.empty())
        return changes;
    // The copy is turned round when going back, so `after` is the value to set either way, and the
    // original bytes are told of the change in the direction it was made.
    std::vector<ByteEdit> made(edits.begin(), edits.end());
    if (back)
        for (ByteEdit& edit : made)
            std::swap(edit.before, edit.after);
    {
        const std::lock_guard lock(bytesLock_);
        const std::span<std::uint8_t> bytes = image_.bytes();
        for (const ByteEdit& edit : made)
            bytes[edit.index] = edit.after;
    }
    originals_.note(made);
    const auto [first, last] = std::ranges::minmax(made, {}, &ByteEdit::index);
    changes.bytes = true;
    changes.firstByte = first.index;
    // One past the last byte: edits of bytes 4 and 9 give the range 4 to 10, with the unchanged
    // bytes between them included.
    changes.endByte = std::size_t{last.index} + 1;
    return changes;
}

// The view shows the byte, moved the least it must.
bool ImageEditor::showByte(std::size_t index)
{
    const auto first = static_cast<std::size_t>(offset());
    if (index < first)
        return range_.setPosition(static_cast<double>(index));
    // The byte becomes the last one in view: from offset 0, the byte just behind the view moves it
    // to 1.
    if (index >= first + GridLayout::ViewBytes)
        return range_.setPosition(static_cast<double>(index - GridLayout::ViewBytes + 1));
    return false;
}

void ImageEditor::setShowsChanges(bool on)
{
    EditorChanges changes;
    changes.marks = std::exchange(showsChanges_, on) != on;
    report(changes);
}

std::uint8_t ImageEditor::changedBits(std::size_t index) const
{
    if (originals_.empty() || index >= image_.bytes().size())
        return 0;
    return originals_.changedBits(index, image_.bytes()[index]);
}

bool ImageEditor::readUnchanged(std::uint64_t loads, std::size_t begin, std::size_t end,
                                const std::function<void(std::span<const std::uint8_t>)>& read) const
{
    const std::lock_guard lock(bytesLock_);
    // Testing begin against end first keeps the length below from wrapping round.
    if (loads != loads_ || begin > end || end > image_.bytes().size())
        return false;
    // Runs with the lock held, so `read` must not call loads() or readUnchanged itself: the mutex
    // is not recursive.
    read(image_.bytes().subspan(begin, end - begin));
    return true;
}

std::uint64_t ImageEditor::loads() const
{
    const std::lock_guard lock(bytesLock_);
    return loads_;
}

bool ImageEditor::addFavourite(std::string_view name)
{
    if (name.empty())
        return false;
    favourites_.push_back(favouriteEntry(offset(), name));
    EditorChanges changes;
    changes.favourites = true;
    report(changes);
    return true;
}

void ImageEditor::goToFavourite(int index)
{
    const bool chosen = index >= 0 && static_cast<std::size_t>(index) < favourites_.size();
    // The offset is worked out before moveTo runs, so an entry that raises an error leaves the
    // view where it was.
    moveTo(favouriteOffset(chosen ? favourites_[static_cast<std::size_t>(index)] : std::string()));
}

void ImageEditor::report(const EditorChanges& changes) const
{
    // The lock has been released by now, so onChange may call loads() or readUnchanged.
    if (changes.any() && onChange)
        onChange(changes);
}
