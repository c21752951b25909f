/*
 * Holds the document's state and carries out the user's operations on it. An operation that can
 * change something first brings the state up to date, noting the facts it changed in an Events,
 * and then calls tell, which passes those facts to the subscribed listeners. Edits, undo and redo
 * write their bytes through apply, so the locking, the note of original bytes and the reported
 * range are handled in one place. Bytes change only under bytesLock_, which readUnchanged and
 * generation also take for readers on other threads; the owner's thread reads without it.
 */
#include "editor/image_editor.h"

#include "navigation/favourite_entry.h"

#include <algorithm>
#include <iterator>
#include <utility>

DocumentSubscription::DocumentSubscription(const ImageEditor& document, DocumentListener& listener)
    : document_(&document), listener_(listener)
{
    document.subscribe(*this);
}

DocumentSubscription::~DocumentSubscription()
{
    if (document_)
        document_->unsubscribe(*this);
}

ImageEditor::~ImageEditor()
{
    // Detaches subscriptions that outlive the document, so that their destructors do not call
    // unsubscribe on it.
    for (DocumentSubscription* subscription : subscriptions_)
        if (subscription)
            subscription->document_ = nullptr;
}

void ImageEditor::subscribe(DocumentSubscription& subscription) const
{
    subscriptions_.push_back(&subscription);
}

void ImageEditor::unsubscribe(DocumentSubscription& subscription) const
{
    const auto place = std::ranges::find(subscriptions_, &subscription);
    if (place == subscriptions_.end())
        return;
    // During a telling, tell walks the vector by index up to a count taken at its start. Erasing
    // here would shift the later places, skipping a listener and running past the end, so the
    // place is only emptied.
    if (telling_ > 0)
        *place = nullptr;
    else
        subscriptions_.erase(place);
}

// Listeners subscribed while the others are told hear the next operation's
// events, not this one's.
void ImageEditor::tell(const Events& events)
{
    // A count rather than a flag, because a listener may start another operation and with it a
    // nested tell; only the outermost one erases the emptied places.
    ++telling_;
    const std::size_t told = subscriptions_.size();
    const auto toEach = [&](const auto& call) {
        // Goes by index and reads the place anew each time, since a call may subscribe a listener
        // and make the vector reallocate.
        for (std::size_t index = 0; index < told; ++index)
            if (DocumentSubscription* subscription = subscriptions_[index])
                call(subscription->listener_);
    };
    if (events.imageReplaced)
        toEach([](DocumentListener& listener) { listener.imageReplaced(); });
    if (events.bytes)
        toEach([&](DocumentListener& listener) { listener.bytesChanged(events.bytes->first, events.bytes->end); });
    if (events.offset)
        toEach([](DocumentListener& listener) { listener.offsetMoved(); });
    if (events.readOnly)
        toEach([](DocumentListener& listener) { listener.readOnlyChanged(); });
    if (events.pixelMode)
        toEach([](DocumentListener& listener) { listener.pixelModeChanged(); });
    if (events.marks)
        toEach([](DocumentListener& listener) { listener.marksChanged(); });
    if (events.found)
        toEach([](DocumentListener& listener) { listener.foundChanged(); });
    if (events.favourite)
        toEach([](DocumentListener& listener) { listener.favouriteAdded(); });
    if (events.history)
        toEach([](DocumentListener& listener) { listener.historyChanged(); });
    if (--telling_ == 0)
        std::erase(subscriptions_, nullptr);
}

// A load's clamp of the offset is part of the image's replacing, not a move.
FileOutcome ImageEditor::load(const std::string& path)
{
    LoadedImage loaded = loadImage(path, files_);
    if (loaded.outcome != FileOutcome::Done)
        return loaded.outcome;
    {
        // The file has already been read, so readers on other threads wait only for the move.
        // Image and generation change under one lock, so a reader holding the old generation is
        // refused.
        const std::lock_guard lock(bytesLock_);
        image_ = std::move(loaded.image);
        ++generation_;
    }
    Events events;
    events.imageReplaced = true;
    // Asked before the clear, which loses the answer.
    events.history = history_.canUndo() || history_.canRedo();
    history_.clear();
    originals_.clear();
    range_.setMax(OffsetRange::largestOffset(image_.size));
    hasImage_ = true;
    events.readOnly = !std::exchange(readOnly_, true);
    events.found = finds_.forget();
    tell(events);
    return FileOutcome::Done;
}

FileOutcome ImageEditor::saveAs(const std::string& path) const
{
    return saveImage(image_, path, files_);
}

void ImageEditor::moveTo(double position)
{
    Events events;
    events.offset = range_.setPosition(position);
    // The found bytes are forgotten only when the offset really moved.
    events.found = events.offset && finds_.forget();
    tell(events);
}

// With the offset at 100 and 16 bytes in view, bytes 100 to 115 show: index 115 moves nothing,
// index 120 moves to 105 and index 90 moves to 90. A view of no bytes only ever moves back.
void ImageEditor::showByte(std::size_t index, std::size_t viewBytes)
{
    const auto first = static_cast<std::size_t>(offset());
    if (index < first)
        moveTo(static_cast<double>(index));
    else if (viewBytes > 0 && index >= first + viewBytes)
        moveTo(static_cast<double>(index - viewBytes + 1));
}

void ImageEditor::setReadOnly(bool on)
{
    Events events;
    events.readOnly = std::exchange(readOnly_, on) != on;
    tell(events);
}

void ImageEditor::setBlackAndWhite(bool on)
{
    Events events;
    events.pixelMode = std::exchange(blackAndWhite_, on) != on;
    tell(events);
}

bool ImageEditor::flipBit(std::size_t index, int bit)
{
    // Checked before the shift and the read below, which need a valid bit and index. Read only
    // mode is left to writeBytes to refuse.
    if (bit < 0 || bit > 7 || index >= image_.bytes().size())
        return false;
    const ByteWrite flip{index, static_cast<std::uint8_t>(image_.bytes()[index] ^ (1u << bit))};
    return writeBytes(std::span(&flip, 1));
}

bool ImageEditor::writeBytes(std::span<const ByteWrite> writes)
{
    const std::span<const std::uint8_t> bytes = image_.bytes();
    if (readOnly_ || std::ranges::any_of(writes, [&](const ByteWrite& write) { return write.index >= bytes.size(); }))
        return false;
    // A byte written more than once takes the last value written, as one edit:
    // each edit's `before` must be what the byte held before the change.
    std::vector<ByteWrite> byIndex(writes.begin(), writes.end());
    // Stable, so writes to one byte keep their order and the last of them counts: {5,1}, {3,7},
    // {5,2} sort to {3,7}, {5,1}, {5,2}, and {5,1} is passed over.
    std::ranges::stable_sort(byIndex, {}, &ByteWrite::index);
    std::vector<ByteEdit> edits;
    for (auto write = byIndex.begin(); write != byIndex.end(); ++write) {
        const bool writtenAgain = std::next(write) != byIndex.end() && std::next(write)->index == write->index;
        if (!writtenAgain && bytes[write->index] != write->value)
            edits.push_back({static_cast<std::uint32_t>(write->index), bytes[write->index], write->value});
    }
    // Writes that leave each byte as it was succeed without a change to undo or an event.
    if (edits.empty())
        return true;
    history_.record(edits);
    Events events;
    events.bytes = apply(edits, false);
    events.history = true;
    tell(events);
    return true;
}

std::optional<ChangedBytes> ImageEditor::undo()
{
    if (readOnly_ || !history_.canUndo())
        return std::nullopt;
    return replay(history_.undo(), true);
}

std::optional<ChangedBytes> ImageEditor::redo()
{
    if (readOnly_ || !history_.canRedo())
        return std::nullopt;
    return replay(history_.redo(), false);
}

std::optional<ChangedBytes> ImageEditor::replay(std::span<const ByteEdit> edits, bool back)
{
    Events events;
    events.bytes = apply(edits, back);
    events.history = true;
    tell(events);
    return events.bytes;
}

// A change holds each byte once, so its edits may be applied in any order; the
// history records no empty change.
ChangedBytes ImageEditor::apply(std::span<const ByteEdit> edits, bool back)
{
    // Works on a copy, as the span may be the history's own. Once swapped for an undo, `after` is
    // the value to write and `before` the one replaced, which is also how originals_ must see it.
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
    // Edits at 3, 9 and 5 give first 3 and end 10, so the range can take in untouched bytes. There
    // must be at least one edit.
    const auto [first, last] = std::ranges::minmax(made, {}, &ByteEdit::index);
    return {first.index, std::size_t{last.index} + 1};
}

void ImageEditor::setShowsChanges(bool on)
{
    Events events;
    events.marks = std::exchange(showsChanges_, on) != on;
    tell(events);
}

std::uint8_t ImageEditor::changedBits(std::size_t index) const
{
    if (originals_.empty() || index >= image_.bytes().size())
        return 0;
    return originals_.changedBits(index, image_.bytes()[index]);
}

bool ImageEditor::readUnchanged(std::uint64_t generation, std::size_t begin, std::size_t end,
                                const std::function<void(std::span<const std::uint8_t>)>& read) const
{
    const std::lock_guard lock(bytesLock_);
    // An edit leaves the generation as it is; only a load raises it. Testing begin against end
    // keeps the subtraction below from wrapping.
    if (generation != generation_ || begin > end || end > image_.bytes().size())
        return false;
    // Runs with the lock held, so `read` must not call generation or readUnchanged: the mutex is
    // not recursive.
    read(image_.bytes().subspan(begin, end - begin));
    return true;
}

std::uint64_t ImageEditor::generation() const
{
    const std::lock_guard lock(bytesLock_);
    return generation_;
}

std::optional<PatternMatch> ImageEditor::find(const BytePattern& pattern, FindSession::Direction direction)
{
    const std::optional<PatternMatch> match = finds_.find(image_.bytes(), pattern, offset(), direction);
    // Kept to compare with the result, so that finding the same bytes again tells no foundChanged.
    const std::optional<FoundBytes> before = finds_.found();
    finds_.forget();
    Events events;
    if (match) {
        // Sets the range directly, as moveTo would tell the listeners before the new match is
        // held.
        events.offset = range_.setPosition(static_cast<double>(match->index));
        finds_.shown(*match, pattern);
    }
    events.found = finds_.found() != before;
    tell(events);
    return match;
}

void ImageEditor::forgetFound()
{
    Events events;
    events.found = finds_.forget();
    tell(events);
}

bool ImageEditor::addFavourite(std::string_view name)
{
    if (name.empty())
        return false;
    favourites_.push_back(favouriteEntry(offset(), name));
    Events events;
    events.favourite = true;
    tell(events);
    return true;
}

void ImageEditor::goToFavourite(int index)
{
    const bool chosen = index >= 0 && static_cast<std::size_t>(index) < favourites_.size();
    // The entry's offset is read before moveTo runs, so an error raised there leaves the document
    // unchanged.
    moveTo(favouriteOffset(chosen ? favourites_[static_cast<std::size_t>(index)] : std::string()));
}
