#pragma once

#include "editor/document_listener.h"
#include "editor/document_subscription.h"
#include "editor/image_editor.h"
#include "view/font_search.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

// The glyph window's search for fonts: the search's progress and a Cancel
// button while it runs, then the candidates best first, each with a picture
// of its first glyphs, its offset, layout, glyphs and confidence, the likely
// ones marked. Choosing one (a double click, Return or Use) hands it to the
// glyph window. A load stops a running search and clears the list; edits
// meanwhile go on, the search reading the bytes as they are then. Its
// controls carry object names and accessible names: fontSearchStatus,
// fontSearchProgress, cancelFontSearchButton, fontCandidates, useFontButton.
class FontFinderWindow : public QDialog, private DocumentListener {
    Q_OBJECT

public:
    using Chosen = std::function<void(const FontCandidate&)>;

    // The editor must outlive the window.
    FontFinderWindow(ImageEditor& editor, Chosen chosen, QWidget* owner);
    ~FontFinderWindow() override;

    // Shows the window and begins a search of the image held now.
    void search();

protected:
    bool event(QEvent* event) override;

private:
    void imageReplaced() override;
    void take(const FontSearchResult& result);
    void cancel();
    void choose();
    void showProgress();

    ImageEditor& editor_;
    Chosen chosen_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* cancelButton_;
    QTreeWidget* candidates_;
    QPushButton* useButton_;
    QTimer* ticker_;
    std::vector<FontCandidate> found_;
    DocumentSubscription subscription_;
    // Last, so that the search stops before the rest goes.
    FontSearch search_;
};
