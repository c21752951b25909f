#pragma once

#include "editor/image_state.h"
#include "view/grid_source.h"
#include "view/word_view.h"

#include <optional>
#include <span>
#include <string_view>

// A text a column of the word grid shows at its widest, which a face must fit
// into the column's width.
struct WidestText {
    int col;
    std::string_view text;
};

// The word grid's cells over the image as the document holds it now, with
// its shape: the address column, the four bytes and their 32 pixels.
class WordGridSource final : public GridSource {
public:
    explicit WordGridSource(const ImageState& image) : image_(image) {}

    const GridShape& shape() const override;
    CellText cellText(int col, int row) const override;
    std::optional<CellFill> cellFill(int col, int row) const override;
    CellFrames cellFrames(int col, int row) const override;
    GridRowKey rowKey(int row) const override;
    CellSpeech cellSpeech(int col, int row) const override;

    // The bit that pixel cell (col, row) shows, which its flip flips.
    std::optional<ImageBit> bitAt(int col, int row) const;

    // The shape alone, the same for every image.
    static const GridShape& wordGridShape();
    // The widest texts of the header and of the cells, by column.
    static std::span<const WidestText> widestTexts();

private:
    const ImageState& image_;
};
