#pragma once

#include "base/file_access.h"
#include "document/font_image.h"
#include "document/image_files.h"
#include "navigation/offset_range.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the user edits and where they are in it: the image, the offset and its
// range, the favourites and read only mode, with the operations the window
// offers on them. It knows no window; the window shows what it holds and
// hands it what the user does.
class ImageEditor {
public:
    explicit ImageEditor(FileAccess& files);
    ImageEditor(const ImageEditor&) = delete;
    ImageEditor& operator=(const ImageEditor&) = delete;

    const FontImage& image() const { return image_; }
    std::span<const std::uint8_t> bytes() const { return image_.bytes(); }
    // The image shows from the first load on, and the grid takes input.
    bool showsImage() const { return showsImage_; }
    const OffsetRange& offsetRange() const { return range_; }
    std::int32_t offset() const { return range_.offset(); }
    bool readOnly() const { return readOnly_; }
    // The favourites' entries, oldest first.
    const std::vector<std::string>& favourites() const { return favourites_; }

    // Reads the whole file in place of the image and turns read only mode on. A
    // failure leaves everything as it was.
    FileOutcome load(const std::string& path);
    // Writes the whole image to `path`, safely.
    FileOutcome saveAs(const std::string& path) const;

    // Moves the offset; see OffsetRange::setPosition.
    void moveTo(double position);
    // Whole notches of the wheel: away from the user (positive) moves the view
    // up by two rows each, toward them down.
    void turnWheel(int notches);

    void setReadOnly(bool on) { readOnly_ = on; }
    // Flips the bit that pixel cell (col, row) shows, unless read only mode is
    // on; true when a bit flipped. A cell that is no pixel, or has no byte of the
    // image behind it, changes nothing.
    bool flipPixel(int col, int row);

    // Adds a favourite for the current offset under `name`; an empty name adds
    // nothing. True when added.
    bool addFavourite(std::string_view name);
    // Moves to the offset of the favourite at `index`. With none chosen (-1) the
    // entry is empty, and reading its offset raises a ConversionError.
    void goToFavourite(int index);

    // Called after every change of the offset, before the change returns.
    std::function<void()> onOffsetChange;

private:
    FileAccess& files_;
    FontImage image_;
    OffsetRange range_;
    bool showsImage_ = false;
    bool readOnly_ = true;
    std::vector<std::string> favourites_;
};
