#pragma once

#include "base/file_access.h"
#include "document/font_image.h"
#include "document/image_files.h"
#include "editor/byte_edit.h"
#include "editor/edit_history.h"
#include "editor/original_bytes.h"
#include "navigation/offset_range.h"
#include "view/locked_bytes.h"
#include "view/viewed_image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What one operation of the editor changed.
struct EditorChanges {
    bool offset = false;      // the offset moved
    bool offsetRange = false; // its bounds moved
    bool bytes = false;       // the image was replaced, or bytes of it changed
    // The bytes that changed, from firstByte up to endByte; the whole image
    // when it was replaced.
    std::size_t firstByte = 0;
    std::size_t endByte = 0;
    bool readOnly = false;      // read only mode went on or off
    bool blackAndWhite = false; // the pixel mode switched
    bool showsImage = false;    // the image began to show
    bool favourites = false;    // a favourite was added
    bool marks = false;         // the marks of the bytes changed since the load went on or off

    bool any() const
    {
        return offset || offsetRange || bytes || readOnly || blackAndWhite || showsImage || favourites || marks;
    }
};

// A byte to set, and its new value.
struct ByteWrite {
    std::size_t index;
    std::uint8_t value;
};

// Everything the session knows: the image, the offset and its range, read only
// mode, the pixel mode, whether the image shows, the favourites, the changes
// made since the load and whether they are marked, with the operations the
// user has on them. Each operation that changes something
// reports what it changed once, before it returns. It knows no window; the
// windows show what it holds and hand it what the user asks.
class ImageEditor final : public ViewedImage, public LockedBytes {
public:
    explicit ImageEditor(FileAccess& files) : files_(files) {}
    ImageEditor(const ImageEditor&) = delete;
    ImageEditor& operator=(const ImageEditor&) = delete;

    const FontImage& image() const { return image_; }
    std::span<const std::uint8_t> bytes() const override { return image_.bytes(); }
    std::int32_t offset() const override { return range_.offset(); }
    bool blackAndWhite() const override { return blackAndWhite_; }
    // From the first load on.
    bool showsImage() const override { return showsImage_; }
    const OffsetRange& offsetRange() const { return range_; }
    bool readOnly() const { return readOnly_; }
    // The favourites' entries, oldest first.
    const std::vector<std::string>& favourites() const { return favourites_; }
    bool showsChanges() const override { return showsChanges_; }
    std::uint8_t changedBits(std::size_t index) const override;
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }

    // Reads the whole file in place of the image, shows it and turns read only
    // mode on; the history starts anew. A failure leaves everything as it was.
    FileOutcome load(const std::string& path);
    // Writes the whole image to `path`, safely.
    FileOutcome saveAs(const std::string& path) const;

    // Moves the offset; see OffsetRange::setPosition.
    void moveTo(double position);
    // Whole notches of the wheel: away from the user (positive) moves the view
    // up by two rows each, toward them down.
    void turnWheel(int notches);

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
    // unless read only mode is on; the view moves the least it must to show
    // the first byte it changed. True when there was one.
    bool undo();
    bool redo();
    // Marks in every view the bits that differ from what the load read, or not.
    void setShowsChanges(bool on);

    // Adds a favourite for the current offset under `name`; an empty name adds
    // nothing. True when added.
    bool addFavourite(std::string_view name);
    // Moves to the offset of the favourite at `index`. With none chosen (-1) the
    // entry is empty, and reading its offset raises a ConversionError.
    void goToFavourite(int index);

    // Called once after every operation that changed something, with what it
    // changed, before the operation returns.
    std::function<void(const EditorChanges&)> onChange;

    // For a reader on another thread, such as a summary of the whole image.
    bool readUnchanged(std::uint64_t loads, std::size_t begin, std::size_t end,
                       const std::function<void(std::span<const std::uint8_t>)>& read) const override;
    std::uint64_t loads() const override;

private:
    void report(const EditorChanges& changes) const;
    // Sets each edit's byte to its `after` value, or to its `before` value when
    // taking a change back; what that changed.
    EditorChanges apply(std::span<const ByteEdit> edits, bool back);
    // Applies a change taken from the history, showing its first byte; true.
    bool replay(std::span<const ByteEdit> edits, bool back);
    // Moves the view the least it must to show byte `index`; true when it moved.
    bool showByte(std::size_t index);

    FileAccess& files_;
    FontImage image_;
    OffsetRange range_;
    bool showsImage_ = false;
    bool readOnly_ = true;
    bool blackAndWhite_ = true;
    std::vector<std::string> favourites_;
    EditHistory history_;
    OriginalBytes originals_;
    bool showsChanges_ = false;
    // Every change of the bytes, and the replacing of the image, holds it.
    mutable std::mutex bytesLock_;
    std::uint64_t loads_ = 0;
};
