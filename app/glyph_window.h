#pragma once

#include "app/glyph_picture.h"
#include "editor/document_listener.h"
#include "editor/document_subscription.h"
#include "editor/image_editor.h"
#include "glyphs/font_export.h"
#include "widgets/file_dialog.h"
#include "widgets/named_text_combo_box.h"

#include <QWidget>

#include <functional>

class GlyphPreviewWidget;
class GlyphTableWidget;
class QCheckBox;
class QLineEdit;
class QScrollArea;
class OverviewStrip;
class QLabel;
class QPushButton;
class QScrollBar;
class QSpinBox;

// A second view of the image: its glyphs from the offset in any layout, a
// pixel a bit, edited in place. It follows the document as the main window
// does and moves the shared offset through it, so the two views never
// disagree; its wheel, pages and scroll bar move by its own table rows. Hiding it
// keeps its layout, zoom and size for the rest of the run. Along its side an
// overview strip shows the whole image and moves the offset where it is
// clicked; it and the scroll bar jump by whole glyphs. A glyph wider than the
// table, or a table row taller than it, has scroll bars of its own, which
// scroll through its pixels. Its controls carry object names: layoutBox,
// layoutError, zoomBox, glyphTable, glyphSideScrollBar, glyphRowScrollBar,
// glyphScrollBar, overview, readOnlyNote, countBox, exportButton,
// importButton, gfxBox, fontStartButton, firstCodeBox, goToBox, codeNote,
// previewBox, previewArea, preview.
//
// The layout's text holds the font's code map, and the Font start button and
// the First code field edit that text: the table labels each glyph with its
// code, the Go to field moves both windows to a character's glyph and frames
// it, and the preview draws a line of text with the font.
class GlyphWindow : public QWidget, private DocumentListener {
    Q_OBJECT

public:
    // The layout field's presets, each a name and its layout text: the main
    // grid's first.
    static std::span<const NamedText> presets();

    // The editor and the file layer, which exports write through, must
    // outlive the window.
    GlyphWindow(ImageEditor& editor, FileAccess& files, QWidget* parent);
    ~GlyphWindow() override;

    // Shows the window, or brings it forward and activates it.
    void bringForward();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void imageReplaced() override;
    void bytesChanged(std::size_t first, std::size_t end) override;
    void offsetMoved() override;
    void marksChanged() override;
    void foundChanged() override;
    void readOnlyChanged() override;
    void showOffset();
    void bindEvents();
    void bindKeys();
    // Shows the glyphs in the text's layout, or says what is wrong with it and
    // keeps the last good one.
    void takeLayoutText(const QString& text);
    // Changes the layout the text gives and puts its text back in the field,
    // or says what is wrong with the text and changes nothing.
    void editLayout(const std::function<void(GlyphLayout&)>& change);
    void takeFirstCode();
    void fitPreview();
    // Moves both windows to the glyph of the character or code typed, or says
    // why there is none.
    void goToCharacter();
    // Flips the bit, or says why it cannot.
    void pressBit(std::size_t index, int bit);
    // Fits the scroll bar's steps and the overview's mark to the table.
    void fitToTable();
    void moveBy(std::int64_t bytes);
    // Moves toward `byte` by whole glyphs.
    void jumpTo(std::int64_t byte);
    void turnWheel(int notches, Qt::KeyboardModifiers modifiers);
    // A table row taller than the table scrolls a notch at a time, and from
    // either end of it on to the next row.
    void turnWithinRow(int notches);
    void scrollTable(int x, int y);
    // The glyphs an export takes, or an import of a count given: the count
    // asked for, or those shown, from the offset, as many a line as the table
    // shows.
    GlyphSheet sheet() const;
    void exportGlyphs();
    void exportFontFile(GlyphFileType type, const QString& path);
    void importGlyphs();

    ImageEditor& editor_;
    FileAccess& files_;
    NamedTextComboBox* layoutBox_;
    QLabel* layoutError_;
    QSpinBox* zoomBox_;
    GlyphTableWidget* table_;
    QScrollBar* sideScrollBar_;
    QScrollBar* rowScrollBar_;
    QScrollBar* scrollBar_;
    OverviewStrip* overview_;
    QLabel* readOnlyNote_;
    QSpinBox* countBox_;
    QPushButton* exportButton_;
    QPushButton* importButton_;
    QCheckBox* gfxBox_;
    QPushButton* fontStartButton_;
    QLineEdit* firstCodeBox_;
    QLineEdit* goToBox_;
    QLabel* codeNote_;
    QLineEdit* previewBox_;
    QScrollArea* previewArea_;
    GlyphPreviewWidget* preview_;
    FileDialog exportDialog_;
    FileDialog importDialog_;
    bool placed_ = false; // shown once
    DocumentSubscription subscription_;
};
