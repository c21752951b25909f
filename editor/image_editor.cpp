#include "editor/image_editor.h"

#include "navigation/favourite_entry.h"
#include "navigation/wheel_step.h"
#include "view/word_view.h"

#include <cstdlib>

ImageEditor::ImageEditor(FileAccess& files) : files_(files)
{
    range_.onChange = [this] {
        if (onOffsetChange)
            onOffsetChange();
    };
}

FileOutcome ImageEditor::load(const std::string& path)
{
    const FileOutcome outcome =
        loadImage(image_, path, files_, [this](std::int32_t largestOffset) { range_.setMax(largestOffset); });
    if (outcome == FileOutcome::Done) {
        showsImage_ = true;
        readOnly_ = true;
    }
    return outcome;
}

FileOutcome ImageEditor::saveAs(const std::string& path) const
{
    return saveImage(image_, path, files_);
}

void ImageEditor::moveTo(double position)
{
    range_.setPosition(position);
}

// Each notch is a move of its own, reported on its own.
void ImageEditor::turnWheel(int notches)
{
    const double step = notches < 0 ? WheelStepBytes : -WheelStepBytes;
    for (int notch = 0; notch < std::abs(notches); ++notch)
        moveTo(range_.position() + step);
}

bool ImageEditor::flipPixel(int col, int row)
{
    if (readOnly_)
        return false;
    const auto shown = shownBit(image_.bytes().size(), offset(), col, row);
    if (!shown)
        return false;
    image_.data[shown->index] ^= static_cast<std::uint8_t>(1u << shown->bit);
    return true;
}

bool ImageEditor::addFavourite(std::string_view name)
{
    if (name.empty())
        return false;
    favourites_.push_back(favouriteEntry(offset(), name));
    return true;
}

void ImageEditor::goToFavourite(int index)
{
    const bool chosen = index >= 0 && static_cast<std::size_t>(index) < favourites_.size();
    moveTo(favouriteOffset(chosen ? favourites_[static_cast<std::size_t>(index)] : std::string()));
}
