#pragma once

#include "view/grid_source.h"
#include "view/viewed_image.h"
#include "view/word_view.h"

#include <optional>

// The word grid's cells over the image as its owner holds it now.
class WordGridSource final : public GridSource {
public:
    explicit WordGridSource(const ViewedImage& image) : image_(image) {}

    CellText cellText(int col, int row) const override;
    std::optional<CellFill> cellFill(int col, int row) const override;
    bool cellMarked(int col, int row) const override;
    GridRowKey rowKey(int row) const override;

    // The byte and bit that pixel cell (col, row) shows, which its flip flips.
    std::optional<ShownBit> bitAt(int col, int row) const;

private:
    const ViewedImage& image_;
};
