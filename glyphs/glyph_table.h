#pragma once

#include "glyphs/glyph_layout.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// Where the glyph table puts its parts, in pixels of its widget: the address
// column on the left, then the glyphs from the table's offset at `zoom`
// pixels a bit, each with a label `labelHeight` pixels high below it, and a
// line of `Gap` pixels to its right and below the label; as many glyphs a table row as fit the width (one at the
// least), as many table rows as reach into the height. A glyph wider than the room beside the addresses, or a table row
// taller than the table, is scrolled through by whole pixels.
struct GlyphTable {
    static constexpr int Gap = 1;

    GlyphLayout layout;
    int zoom = 4; // 1 to 32
    int addressWidth = 0;
    int labelHeight = 0; // the line under each glyph that names its code
    int width = 0;
    int height = 0;
    // The glyphs' pixels scrolled out of view at the left and at the top,
    // from 0 to hiddenWidth() and hiddenHeight().
    int scrollX = 0;
    int scrollY = 0;

    int glyphWidth() const { return layout.width * zoom; }
    int glyphHeight() const { return layout.height * zoom; }
    int columnPitch() const { return glyphWidth() + Gap; }
    int rowPitch() const { return glyphHeight() + labelHeight + Gap; }

    int columns() const;
    // The table rows at least partly in view, and those wholly in view; one
    // at the least.
    int rows() const;
    int wholeRows() const;
    // The glyphs of the rows at least partly in view.
    std::int64_t shownGlyphs() const { return std::int64_t{columns()} * rows(); }
    // From one table row's first glyph to the next's.
    std::int64_t rowBytes() const { return columns() * layout.next; }
    // The bytes from the first glyph shown to the glyph after the last.
    std::int64_t shownBytes() const { return shownGlyphs() * layout.next; }

    // How far the glyphs reach past the right and the bottom with nothing
    // scrolled: only a lone glyph wider than the room beside the addresses
    // does, or a lone table row taller than the table.
    int hiddenWidth() const;
    int hiddenHeight() const;
    // The scroll pulled inside what is hidden.
    void clampScroll();

    // Where glyph `glyph` of those shown is drawn: its top left pixel.
    int glyphX(std::int64_t glyph) const;
    int glyphY(std::int64_t glyph) const;

    // The glyph and its pixel under (x, y); none over the address column, a
    // gap line or beyond the last column.
    struct Hit {
        std::int64_t glyph;
        int x;
        int y;
    };
    std::optional<Hit> hitAt(int x, int y) const;

    // The offset nearest to `offset` by whole table rows at which byte `byte`
    // lies in the rows wholly in view.
    std::int64_t offsetShowing(std::int64_t offset, std::int64_t byte) const;

    // The offset a jump toward `byte` lands on, from `offset` in the range 0
    // up to `last`: the nearest to `byte` in that range of those a whole
    // number of glyphs from `offset`, so that the glyphs keep their places in
    // the image as the wheel and the pages keep them.
    std::int64_t jumpTarget(std::int64_t offset, std::int64_t byte, std::int64_t last) const;

    // Whether any byte of glyph `glyph`, with the table at `offset`, lies from
    // `first` up to `end`.
    bool touches(std::int64_t offset, std::int64_t glyph, std::size_t first, std::size_t end) const;

    // Addresses a line of `lineHeight` pixels high go beside every so many
    // table rows, the first one's included, so that none covers another.
    int addressEvery(int lineHeight) const { return (lineHeight + rowPitch() - 1) / rowPitch(); }
};
