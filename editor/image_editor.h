#pragma once

#include "base/file_access.h"
#include "document/font_image.h"
#include "document/image_files.h"
#include "navigation/offset_range.h"
#include "view/viewed_image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What one operation of the editor changed.
struct EditorChanges {
    bool offset = false;        // the offset moved
    bool offsetRange = false;   // its bounds moved
    bool bytes = false;         // the image was replaced, or a bit of it flipped
    bool readOnly = false;      // read only mode went on or off
    bool blackAndWhite = false; // the pixel mode switched
    bool showsImage = false;    // the image began to show
    bool favourites = false;    // a favourite was added

    bool any() const { return offset || offsetRange || bytes || readOnly || blackAndWhite || showsImage || favourites; }
};

// Everything the session knows: the image, the offset and its range, read only
// mode, the pixel mode, whether the image shows, and the favourites, with the
// operations the user has on them. Each operation that changes something
// reports what it changed once, before it returns. It knows no window; the
// windows show what it holds and hand it what the user asks.
class ImageEditor final : public ViewedImage {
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

    // Reads the whole file in place of the image, shows it and turns read only
    // mode on. A failure leaves everything as it was.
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

    // Adds a favourite for the current offset under `name`; an empty name adds
    // nothing. True when added.
    bool addFavourite(std::string_view name);
    // Moves to the offset of the favourite at `index`. With none chosen (-1) the
    // entry is empty, and reading its offset raises a ConversionError.
    void goToFavourite(int index);

    // Called once after every operation that changed something, with what it
    // changed, before the operation returns.
    std::function<void(const EditorChanges&)> onChange;

private:
    void report(const EditorChanges& changes) const;

    FileAccess& files_;
    FontImage image_;
    OffsetRange range_;
    bool showsImage_ = false;
    bool readOnly_ = true;
    bool blackAndWhite_ = true;
    std::vector<std::string> favourites_;
};
