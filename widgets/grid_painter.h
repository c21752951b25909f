#pragma once

#include "view/grid_source.h"

#include <QHash>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <optional>
#include <vector>

class QFont;
class QPainter;
class QPalette;

// A cell's text starts this far in from its left and top edges.
inline constexpr int GridTextMargin = 2;

// How a cell is being drawn.
struct GridDrawState {
    bool selected = false; // the current cell
    bool focused = false;  // the current cell while the grid has the keyboard focus
    bool fixed = false;    // a cell of the fixed rows or columns
};

// One cell of a repaint: where it is, how it is drawn and what it shows. A
// filled cell shows no text.
struct GridCellPaint {
    int col;
    QRect rect;
    GridDrawState state;
    std::optional<CellFill> fill;
    QString text;
    CellFrames frames;
};

// Paints the grid's cells in layers rather than cell by cell, so that
// neighbouring cells share their fills: the backgrounds and fills, the lines,
// the frames of changes and of found bytes, the texts, then the focus frame
// (widgets/frame_styles.h draws each frame). It keeps the texts it has laid
// out, since the grid shows the same few over and over.
class GridPainter {
public:
    // Paints `cells`, the cells that are or have lines in `area`, row by row,
    // and what lies beyond the last of them; the painter is clipped to `area`.
    // The colours are the palette's active ones: the program shows its data in
    // a disabled grid and must not have it greyed out.
    void paint(QPainter& painter, const QRect& area, const std::vector<GridCellPaint>& cells, const QPalette& palette,
               const QFont& font);

    // Forgets the texts laid out, whose ink was measured in another face.
    void forgetLayouts() { layouts_.clear(); }

private:
    // A text laid out once for every cell that shows it.
    struct TextLayout {
        QStaticText text;
        std::optional<QRect> ink; // where its pixels may fall, from the point it is drawn at; once measured
        bool drawn;
    };

    static void paintBackgrounds(QPainter& painter, const std::vector<GridCellPaint>& cells, const QPalette& palette);
    static void paintLines(QPainter& painter, const std::vector<GridCellPaint>& cells, const QPalette& palette);
    void paintTexts(QPainter& painter, const QRect& area, const std::vector<GridCellPaint>& cells,
                    const QPalette& palette, const QFont& font);
    static void paintFrames(QPainter& painter, const std::vector<GridCellPaint>& cells);
    TextLayout& layoutOf(const QString& text);
    static const QRect& inkOf(TextLayout& layout, const QFont& font);

    QHash<QString, TextLayout> layouts_; // by text
};
