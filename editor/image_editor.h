#pragma once

#include "base/file_access.h"
#include "document/font_image.h"
#include "document/image_files.h"
#include "document/byte_write.h"
#include "editor/byte_edit.h"
#include "editor/document_listener.h"
#include "editor/document_subscription.h"
#include "editor/edit_history.h"
#include "editor/image_state.h"
#include "editor/locked_bytes.h"
#include "editor/original_bytes.h"
#include "navigation/byte_pattern.h"
#include "navigation/find_session.h"
#include "navigation/offset_range.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The bytes one change touched, from `first` up to `end`.
struct ChangedBytes {
    std::size_t first;
    std::size_t end;
};

// The document: everything the session knows, the image, the shared offset
// and its range, read only mode, the pixel mode, whether an image was loaded,
// the favourites, the changes made since the load and whether they are marked,
// the match the last search found, with the operations the user has on them.
// Each operation that changes something tells every subscribed listener once
// of each fact it changed, before it returns. It knows no view: each view
// subscribes itself, shows what the document holds and hands it what the user
// asks, and keeps its own geometry; the document only offers moves of the
// shared offset.
class ImageEditor final : public ImageState, public LockedBytes {
public:
    explicit ImageEditor(FileAccess& files) : files_(files) {}
    ~ImageEditor() override;
    ImageEditor(const ImageEditor&) = delete;
    ImageEditor& operator=(const ImageEditor&) = delete;

    const FontImage& image() const { return image_; }
    std::span<const std::uint8_t> bytes() const override { return image_.bytes(); }
    std::int32_t offset() const override { return range_.offset(); }
    bool blackAndWhite() const override { return blackAndWhite_; }
    // From the first load on.
    bool hasImage() const override { return hasImage_; }
    const OffsetRange& offsetRange() const { return range_; }
    bool readOnly() const { return readOnly_; }
    // The favourites' entries, oldest first.
    const std::vector<std::string>& favourites() const { return favourites_; }
    bool showsChanges() const override { return showsChanges_; }
    std::uint8_t changedBits(std::size_t index) const override;
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    std::optional<FoundBytes> found() const override { return finds_.found(); }

    // Reads the whole file in place of the image, shows it and turns read only
    // mode on; the history starts anew. A failure leaves everything as it was.
    FileOutcome load(const std::string& path);
    // Writes the whole image to `path`, safely.
    FileOutcome saveAs(const std::string& path) const;

    // Moves the offset; see OffsetRange::setPosition. A move takes the found
    // bytes away.
    void moveTo(double position);
    // Moves the offset the least it must for a view of `viewBytes` bytes from
    // it to show byte `index`.
    void showByte(std::size_t index, std::size_t viewBytes);

    void setReadOnly(bool on);
    void setBlackAndWhite(bool on);
    // Flips bit `bit` (7 = most significant) of the image's byte `index`,
    // unless read only mode is on or the image has no such byte; true when it
    // flipped.
    bool flipBit(std::size_t index, int bit);
    // Sets bytes of the image as one change, unless read only mode is on or any
    // of them is beyond the image's end; true when taken. A byte written more
    // than once takes the last value.
    bool writeBytes(std::span<const ByteWrite> writes);
    // Takes back the last change done, or does again the last one undone,
    // unless read only mode is on: the bytes it changed, when there was one.
    // The offset stays; the view asked shows the change as its geometry says.
    std::optional<ChangedBytes> undo();
    std::optional<ChangedBytes> redo();
    // Marks in every view the bits that differ from what the load read, or not.
    void setShowsChanges(bool on);

    // Moves the offset to the next match of `pattern`, or the previous one (see
    // FindSession), and holds its bytes as found; with none, no bytes are
    // found. The match, if any.
    std::optional<PatternMatch> find(const BytePattern& pattern, FindSession::Direction direction);
    // Another pattern: the next search starts from the offset.
    void forgetFound();

    // Adds a favourite for the current offset under `name`; an empty name adds
    // nothing. True when added.
    bool addFavourite(std::string_view name);
    // Moves to the offset of the favourite at `index`. With none chosen (-1) the
    // entry is empty, and reading its offset raises a ConversionError.
    void goToFavourite(int index);

    // For a reader on another thread, such as a summary of the whole image.
    bool readUnchanged(std::uint64_t generation, std::size_t begin, std::size_t end,
                       const std::function<void(std::span<const std::uint8_t>)>& read) const override;
    std::uint64_t generation() const override;

private:
    friend class DocumentSubscription;

    // What one operation changed, each fact told once.
    struct Events {
        bool imageReplaced = false;
        std::optional<ChangedBytes> bytes;
        bool offset = false;
        bool readOnly = false;
        bool pixelMode = false;
        bool marks = false;
        bool found = false;
        bool favourite = false;
        bool history = false;
    };
    void tell(const Events& events);
    void subscribe(DocumentSubscription& subscription) const;
    void unsubscribe(DocumentSubscription& subscription) const;
    // Sets each edit's byte to its `after` value, or to its `before` value when
    // taking a change back; the bytes that changed.
    ChangedBytes apply(std::span<const ByteEdit> edits, bool back);
    std::optional<ChangedBytes> replay(std::span<const ByteEdit> edits, bool back);

    FileAccess& files_;
    FontImage image_;
    OffsetRange range_;
    bool hasImage_ = false;
    bool readOnly_ = true;
    bool blackAndWhite_ = true;
    std::vector<std::string> favourites_;
    EditHistory history_;
    OriginalBytes originals_;
    bool showsChanges_ = false;
    FindSession finds_;
    // Every change of the bytes, and the replacing of the image, holds it.
    mutable std::mutex bytesLock_;
    std::uint64_t generation_ = 0;
    // A listener that unsubscribes while others are told leaves its place
    // empty until the telling ends.
    mutable std::vector<DocumentSubscription*> subscriptions_;
    int telling_ = 0;
};
