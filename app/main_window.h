#pragma once

#include "app/grid_cells.h"
#include "base/file_access.h"
#include "document/font_image.h"
#include "widgets/file_dialog.h"
#include "widgets/wheel_steps.h"

#include <QWidget>

#include <cstdint>

class ComboBox;
class ComboSpinEdit;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class StringGridWidget;

// The main window: the word grid under a panel of view controls and a panel of
// file buttons.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(FileAccess& files = systemFiles(), QWidget* parent = nullptr);
    ~TForm1() override;

    StringGridWidget* StringGrid1;
    QStatusBar* StatusBar1;
    QFrame* Panel1;
    QCheckBox* CheckBox1;
    ComboSpinEdit* ComboSpinEdit1;
    QLabel* Label1;
    QCheckBox* CheckBox2;
    ComboBox* ComboBox1;
    QPushButton* Button3;
    FileDialog SaveDialog1;
    FileDialog OpenDialog1;
    QFrame* Panel2;
    QPushButton* Button1;
    QPushButton* Button2;

    // The image being edited.
    FontImage Image;
    // The favourites added so far, which are the items of ComboBox1.
    std::int32_t FavoriteCount = 0;

    // Loads the file as Load does once its dialog has chosen it, with the same
    // messages when it fails.
    void loadFile(const QString& fileName);
    // Loads the file as loadFile does once the events being handled now are
    // done, such as a drop.
    void loadFileLater(const QString& fileName);

protected:
    // One local file dragged over the window or any of its controls is taken
    // and loaded on its drop; the window refuses every other drag, and its
    // controls that take drops of their own keep those.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void StringGrid1DrawCell(int ACol, int ARow, const QRect& Rect);
    void StringGrid1MouseDown(Qt::MouseButton Button);
    void CheckBox1Click();
    void ComboSpinEdit1Change();
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void Button3Click();
    void ComboBox1Change();
    void RefreshView();

    void bindEvents();
    void bindKeys();
    void takeDropsOverControls();
    // Takes a drag that brings one local file, and loads the file on its drop;
    // true when taken.
    bool takeFileDrag(QDropEvent& event);
    void takeWheelSteps(int steps);

    FileAccess& files_;
    GridCells cells_;
    WheelSteps wheelSteps_;
};

extern TForm1* Form1;
