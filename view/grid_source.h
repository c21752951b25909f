#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A cell's text, at most eight characters, held in place: a repaint asks for
// every cell's.
class CellText {
public:
    CellText() = default;
    explicit CellText(std::string_view text);

    std::string_view view() const { return {chars_.data(), length_}; }
    bool operator==(std::string_view text) const { return view() == text; }

private:
    std::array<char, 8> chars_{};
    std::size_t length_ = 0;
};

std::ostream& operator<<(std::ostream& stream, const CellText& text);

// What a cell is filled with over its default look: white, black or the
// window's face colour.
enum class CellFill : std::uint8_t { White, Black, Face };

// The frames a cell carries over its look, each drawn without hiding it.
struct CellFrames {
    // Its bit, or its byte, differs from what the load read, while the
    // changes are marked.
    bool changed = false;
    // Its byte is among those the last search found. One frame goes round
    // each run of such cells along a row, so it is open on a side where the
    // neighbouring cell goes on with the run.
    bool found = false;
    bool foundGoesOnLeft = false;
    bool foundGoesOnRight = false;

    bool operator==(const CellFrames&) const = default;
};

// Everything a row's cells are drawn from, packed: two rows with equal keys
// show the same texts, fills and frames.
using GridRowKey = std::array<std::uint64_t, 2>;

// What a cell says to assistive technology: what it is, how it reads, and for
// a cell that stands for a bit, whether the bit is set (none while the cell
// has no bit behind it).
struct CellSpeech {
    enum class Kind : std::uint8_t { ColumnHeader, RowHeader, Text, Bit };
    Kind kind = Kind::Text;
    std::string name;
    std::optional<bool> set;

    bool operator==(const CellSpeech&) const = default;
};

// A grid's rows and columns, its fixed leading ones and its cells' sizes in
// pixels: the same whatever the grid shows.
struct GridShape {
    int colCount;
    int rowCount;
    int fixedCols;
    int fixedRows;
    std::vector<int> colWidths; // one for each column
    int rowHeight;
};

// What a grid of text cells shows, asked for as it paints: it keeps no cell's
// text or fill itself, only each row's key, so that a refresh repaints the rows
// whose key changed. The fixed cells' texts are the headers.
class GridSource {
public:
    virtual ~GridSource() = default;

    virtual const GridShape& shape() const = 0;

    virtual CellText cellText(int col, int row) const = 0;
    // What the cell is filled with over its default look, if anything; a
    // filled cell shows no text.
    virtual std::optional<CellFill> cellFill(int col, int row) const = 0;
    virtual CellFrames cellFrames(int col, int row) const = 0;
    virtual GridRowKey rowKey(int row) const = 0;
    // Asked only while assistive technology reads the grid.
    virtual CellSpeech cellSpeech(int col, int row) const = 0;
};
