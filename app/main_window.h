#pragma once

#include "base/file_access.h"
#include "editor/image_editor.h"
#include "view/word_grid_source.h"
#include "widgets/file_dialog.h"
#include "widgets/wheel_steps.h"

#include <QWidget>

class EditableComboBox;
class GlyphWindow;
class GridWidget;
class HexSpinBox;
class NameDialog;
class QCheckBox;
class QFrame;
class QPushButton;
class QStatusBar;

// The main window: the word grid under a panel of view controls and a panel of
// file buttons. It shows what its editor holds and hands the editor what the
// user asks; its controls keep nothing the editor holds. Its controls carry
// object names: grid, statusBar, viewPanel, offsetLabel, offsetBox,
// favouritesBox, addButton, pixelModeBox, readOnlyBox, filePanel, loadButton,
// saveAsButton, and its name dialog nameDialog.
class MainWindow : public QWidget {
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
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // What the controls do.
    void load();
    void saveAs();
    void flipPixel(Qt::MouseButton button);
    void addFavourite();
    void showGlyphWindow();

    // Brings the controls up to date with what the editor changed: the one
    // place the window follows the editor.
    void showChanges(const EditorChanges& changes);
    // Brings the grid up to date with the editor: only what changed is painted.
    void refreshView();
    void setUpGrid();
    void bindEvents();
    void bindKeys();

    FileAccess& files_; // the glyph window's exports write through it
    ImageEditor editor_;
    WordGridSource gridSource_{editor_};
    std::int32_t shownOffset_ = 0; // the offset the grid was last refreshed at
    // A window system may tell the window's frame only once the window shows,
    // and the fit onto the screen needs it.
    enum class ScreenFit { BeforeShowing, AwaitingFrame, Done };
    ScreenFit screenFit_ = ScreenFit::BeforeShowing;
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
    GlyphWindow* glyphWindow_ = nullptr; // until first shown
    FileDialog saveDialog_;
    FileDialog openDialog_;
};
