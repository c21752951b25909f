#pragma once

#include "editor/image_state.h"
#include "glyphs/glyph_layout.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QWidget>

// A line of text drawn with the image's font, each character by the glyph the
// layout's code map gives it, side by side at a zoom of whole pixels a bit,
// in the glyph table's black and white; a character the font has no glyph
// for, or whose glyph runs past the image's end, is an empty cell framed in
// grey. It keeps no bytes: it asks the image for them as it paints.
class GlyphPreviewWidget : public QWidget {
    Q_OBJECT

public:
    // The image must outlive the widget.
    explicit GlyphPreviewWidget(const ImageState& image, QWidget* parent = nullptr);

    void setGlyphLayout(const GlyphLayout& layout);
    void setZoom(int zoom);
    void setText(const QString& text);
    // Repaints at once, as the image's bytes changed.
    void showBytes();

    // The line as it is painted, from the widget's top left corner on.
    QImage picture() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refit();
    void paintLine(QPainter& painter, const QRect& area) const;

    const ImageState& image_;
    GlyphLayout layout_;
    int zoom_ = 1;
    QList<uint> characters_; // the text's, as they are drawn
};
