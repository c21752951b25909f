#pragma once

#include "editor/image_state.h"
#include "glyphs/glyph_table.h"
#include "view/word_view.h"
#include "widgets/wheel_steps.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <cstddef>
#include <optional>

// The image's glyphs from its offset as a table that paints itself: each
// table row's first glyph's address beside it, then as many glyphs as fit,
// in a layout and at a zoom of whole pixels a bit, each with its code and
// character under it by the layout's code map. A glyph larger than the
// widget is scrolled through by pixels, the addresses staying where they are.
// It keeps no bytes: it asks the image for them as it paints. Left presses on
// a pixel and the wheel's notches are reported.
class GlyphTableWidget : public QWidget {
    Q_OBJECT

public:
    // The image must outlive the widget.
    explicit GlyphTableWidget(const ImageState& image, QWidget* parent = nullptr);

    // Where things are now.
    const GlyphTable& table() const { return table_; }
    void setGlyphLayout(const GlyphLayout& layout);
    void setZoom(int zoom);
    // Shows a glyph larger than the widget from its pixel (x, y) on, as far
    // as it is hidden.
    void scrollGlyphs(int x, int y);

    // What the label under glyph `glyph` of those shown says: its code in
    // hexadecimal and its character, or nothing for a glyph outside the font.
    QString labelOf(std::int64_t glyph) const;
    // Frames the glyph that starts at `glyphOffset` wherever it shows, until
    // told otherwise or the layout changes; none frames nothing.
    void frameGlyph(std::optional<std::int64_t> glyphOffset);
    std::optional<std::int64_t> framedGlyph() const { return framed_; }

    // The byte and bit the pixel under `at` shows; none elsewhere and for
    // bytes beyond the image's end.
    std::optional<ImageBit> bitAt(QPoint at) const;
    // Repaints at once the glyphs that show any of the bytes from `first` up
    // to `end`.
    void repaintBytes(std::size_t first, std::size_t end);
    // Repaints at once the glyphs that showed the bytes found before and
    // those that show the bytes found now, whose pixels are framed.
    void followFound();
    // Repaints at once after the image's offset moved: by whole table rows,
    // what is painted moves with them, and only the rows that came in and the
    // addresses are painted afresh.
    void followOffset();

signals:
    // A left press on a pixel that has a bit.
    void bitPressed(std::size_t index, int bit);
    // Whole notches of the wheel, positive away from the user, and the keys
    // held with it.
    void wheelTurned(int notches, Qt::KeyboardModifiers modifiers);
    // The layout, the columns, the rows shown or those shown whole, or how
    // far the glyphs are hidden, changed.
    void tableChanged();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fits `table` to the widget's size and face and shows it.
    void fitTable(GlyphTable table);
    QRegion glyphsShowing(std::size_t first, std::size_t end) const;
    // Right of the addresses.
    QRect glyphArea() const;
    void paintGlyph(QPainter& painter, std::int64_t glyph);
    void paintFoundFrame(QPainter& painter, std::int64_t glyph, const FoundBytes& found);
    void paintAddresses(QPainter& painter, const QRect& area);
    void paintLabel(QPainter& painter, std::int64_t glyph);

    const ImageState& image_;
    GlyphTable table_;
    WheelSteps wheelSteps_;
    QImage glyphImage_;                      // one glyph at a time, at its size on the screen
    std::int64_t paintedOffset_;             // the offset the table was last painted at
    std::optional<FoundBytes> paintedFound_; // the found bytes the table last framed
    std::optional<std::int64_t> framed_;     // where the glyph gone to starts
};
