#include "editor/image_editor.h"

#include "navigation/favourite_entry.h"
#include "view/grid_layout.h"

#include <utility>

FileOutcome ImageEditor::load(const std::string& path)
{
    LoadedImage loaded = loadImage(path, files_);
    if (loaded.outcome != FileOutcome::Done)
        return loaded.outcome;
    const double before = range_.position();
    image_ = std::move(loaded.image);
    range_.setMax(GridLayout::largestViewOffset(image_.size));
    EditorChanges changes;
    changes.offset = range_.position() != before;
    changes.offsetRange = true;
    changes.bytes = true;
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
    if (readOnly_ || index >= image_.bytes().size() || bit < 0 || bit > 7)
        return false;
    image_.data[index] ^= static_cast<std::uint8_t>(1u << bit);
    EditorChanges changes;
    changes.bytes = true;
    report(changes);
    return true;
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
    moveTo(favouriteOffset(chosen ? favourites_[static_cast<std::size_t>(index)] : std::string()));
}

void ImageEditor::report(const EditorChanges& changes) const
{
    if (changes.any() && onChange)
        onChange(changes);
}
