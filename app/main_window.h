#pragma once

#include "base/file_access.h"
#include "editor/document_listener.h"
#include "editor/document_subscription.h"
#include "editor/image_editor.h"
#include "view/word_grid_source.h"
#include "widgets/file_dialog.h"
#include "widgets/wheel_steps.h"

#include <QWidget>

class EditableComboBox;
class FindBar;
class GlyphWindow;
class GridWidget;
class HexSpinBox;
class KeyListWindow;
class NameDialog;
class QCheckBox;
class QFrame;
class QPushButton;
class QStatusBar;

// The main window: the word grid under a panel of view controls and a panel of
// file buttons. It owns the document, shows what it holds and hands it what
// the user asks; its controls keep nothing the document holds. Its controls carry
// object names: grid, statusBar, viewPanel, offsetLabel, offsetBox,
// favouritesBox, addButton, pixelModeBox, readOnlyBox, filePanel, loadButton,
// saveAsButton, and its name dialog nameDialog.
class MainWindow : public QWidget, private DocumentListener {
    Q_OBJECT

public:
    explicit MainWindow(FileAccess& files = systemFiles(), QWidget* parent = nullptr);
    ~MainWindow() override;

    const ImageEditor& editor() const { return editor_; }
    // The file dialogs keep the name chosen last.
    const FileDialog& openDialog() const { return openDialog_; }
    const FileDialog& saveDialog() const { return saveDialog_; }

    // Loads the file as Load does once its dialog has chosen it, with the same
    // messages when it fails.
    void loadFile(const QString& fileName);
    // Loads the file as loadFile does once the events being handled now are
    // done, such as a drop.
    void loadFileLater(const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // What the controls do.
    void load();
    void saveAs();
    void flipPixel(Qt::MouseButton button);
    // Whole notches of the wheel: away from the user (positive) moves the view
    // up by two rows each, toward them down.
    void turnWheel(int notches);
    void addFavourite();
    void showGlyphWindow();
    void showKeyList();

    // What the document changed, brought into the controls.
    void imageReplaced() override;
    void bytesChanged(std::size_t first, std::size_t end) override;
    void offsetMoved() override;
    void readOnlyChanged() override;
    void pixelModeChanged() override;
    void marksChanged() override;
    void foundChanged() override;
    void favouriteAdded() override;
    void showOffset();
    // Brings the grid up to date with the document: only what changed is painted.
    void refreshView();
    void setUpGrid();
    void bindEvents();
    void bindKeys();
    void bindSharedKeys(QWidget& window);

    FileAccess& files_; // the glyph window's exports write through it
    ImageEditor editor_;
    WordGridSource gridSource_{editor_};
    std::int32_t shownOffset_ = 0; // the offset the grid was last refreshed at
    WheelSteps wheelSteps_;
    GridWidget* grid_;
    QStatusBar* statusBar_;
    QFrame* viewPanel_;
    QCheckBox* pixelModeBox_;
    HexSpinBox* offsetBox_;
    QCheckBox* readOnlyBox_;
    EditableComboBox* favouritesBox_;
    QPushButton* addButton_;
    QFrame* filePanel_;
    QPushButton* saveAsButton_;
    QPushButton* loadButton_;
    NameDialog* nameDialog_;
    FindBar* findBar_;
    GlyphWindow* glyphWindow_ = nullptr; // until first shown
    KeyListWindow* keyList_ = nullptr;   // until first shown
    FileDialog saveDialog_;
    FileDialog openDialog_;
    DocumentSubscription subscription_;
};
