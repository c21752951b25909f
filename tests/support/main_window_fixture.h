#pragma once

#include "tests/support/faulty_file_access.h"
#include "tests/support/modal_answers.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/window_controls.h"
#include "tests/support/word_grid_oracle.h"
#include "widgets/application_title.h"
#include "widgets/editable_combo_box.h"
#include "widgets/grid_widget.h"
#include "widgets/hex_spin_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

inline const QString Title = QStringLiteral("Kavrel font editor v0.4");

inline QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Checks that the window's own file dialog shows, then answers it.
inline ModalAnswers::Answer fileDialog(const char* title, ModalAnswers::Answer answer)
{
    return [title, answer](QWidget* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            EXPECT_EQ(files->windowTitle(), title);
            EXPECT_EQ(files->nameFilters(), (QStringList{"*.auc (*.auc)", "*.bin (*.bin)", "*.* (*)"}));
            // The open dialog tries its default extension itself, only for a
            // name that does not exist as typed.
            EXPECT_EQ(files->defaultSuffix(), files->acceptMode() == QFileDialog::AcceptSave ? "auc" : "");
        }
        answer(dialog);
    };
}

// Checks a file message: the plain box, or the box titled
// with the application title in the middle of the screen; both application-modal
// with only an OK button and no icon.
inline void expectFileMessage(const ShownMessage& shown, const char* text, bool titled)
{
    EXPECT_EQ(shown.text, QString::fromUtf8(text));
    EXPECT_EQ(shown.title, titled ? Title : QString());
    EXPECT_EQ(shown.icon, QMessageBox::NoIcon);
    EXPECT_EQ(shown.buttons, 1);
    EXPECT_EQ(shown.modality, Qt::ApplicationModal);
    if (titled) {
        EXPECT_TRUE(isCentredOnScreen(shown));
    }
}

// The main window, shown and active, with its hidden name dialog, over a file
// layer that can be made to fail; its dialogs are answered from the test.
// Counts the paint events of the object it filters.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() : form((setApplicationTitle(Title), std::make_unique<MainWindow>(files))), controls(*form)
    {
        form->show();
        activateAgain();
    }

    void TearDown() override { EXPECT_EQ(answers.pending(), 0) << "a dialog that was to be answered never showed"; }

    const MainWindowControls& ui() const { return controls; }
    NameDialogControls nameDialogUi() const { return NameDialogControls(*controls.nameDialog); }
    int favouriteCount() const { return static_cast<int>(form->editor().favourites().size()); }
    GridWidget& grid() { return *controls.grid; }
    QWidget* cells() { return controls.grid->viewport(); }

    std::string fileWith(const std::vector<std::uint8_t>& bytes, const std::string& name = "image.bin")
    {
        return folder.write(name, bytes);
    }

    // The offscreen platform has no window manager to make the main window
    // active again once a dialog has gone. The window can report itself active
    // while the favourites' drop-down, just closed, still holds the activation,
    // so the wait goes on until the application names the window.
    void activateAgain()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
    }

    // Chooses `path` in the open or save dialog; `next` answers the dialogs that
    // show after it, such as a message.
    void load(const std::string& path, std::initializer_list<ModalAnswers::Answer> next = {})
    {
        answers.then(fileDialog("Open file ...", chooseFile(q(path))));
        for (const auto& answer : next)
            answers.then(answer);
        QTest::mouseClick(ui().loadButton, Qt::LeftButton);
        activateAgain();
    }

    void saveAs(const std::string& path, std::initializer_list<ModalAnswers::Answer> next = {})
    {
        answers.then(fileDialog("Save file ...", chooseFile(q(path))));
        for (const auto& answer : next)
            answers.then(answer);
        QTest::mouseClick(ui().saveAsButton, Qt::LeftButton);
    }

    QPoint centreOf(int col, int row) { return grid().cellRect(col, row).center(); }

    void press(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(cells(), button, {}, centreOf(col, row));
    }

    void leaveReadOnlyMode()
    {
        QTest::mouseClick(ui().readOnlyBox, Qt::LeftButton);
        ASSERT_FALSE(ui().readOnlyBox->isChecked());
    }

    std::vector<std::uint8_t> image() const
    {
        const auto bytes = form->editor().bytes();
        return {bytes.begin(), bytes.end()};
    }

    std::vector<QString> dataTexts()
    {
        std::vector<QString> texts;
        for (int row = 1; row < grid().rowCount(); ++row)
            for (int col = 0; col < grid().colCount(); ++col)
                texts.push_back(grid().cellText(col, row));
        return texts;
    }

    // What a refused load or save must leave as it was.
    struct WindowState {
        std::vector<std::uint8_t> image;
        double position;
        double max;
        std::vector<QString> texts;
        bool readOnly;
    };
    WindowState windowState()
    {
        return {image(), ui().offsetBox->position(), ui().offsetBox->max(), dataTexts(), ui().readOnlyBox->isChecked()};
    }
    void expectWindowAsBefore(const WindowState& before)
    {
        const WindowState now = windowState();
        EXPECT_EQ(now.image, before.image);
        EXPECT_EQ(now.position, before.position);
        EXPECT_EQ(now.max, before.max);
        EXPECT_EQ(now.texts, before.texts);
        EXPECT_EQ(now.readOnly, before.readOnly);
    }

    // What the 30 rows show from `offset`, as the grid's rules say: each row's
    // address, its four bytes in hexadecimal and their bits as digits, the last
    // byte's highest bit first. The cells of bytes past the image's end stay
    // empty, and so does the address of a row that has none.
    void expectViewFrom(int offset)
    {
        const auto bytes = image();
        for (int row = 1; row <= WordGridOracle::DataRows; ++row)
            for (int col = 0; col < WordGridOracle::Columns; ++col)
                ASSERT_EQ(grid().cellText(col, row), q(WordGridOracle::cellText(bytes, offset, col, row)))
                    << col << "," << row;
        EXPECT_EQ(ui().offsetBox->position(), offset);
    }

    // Starts counting the grid's repaints: a refresh repaints it, since it draws
    // the image afresh each time.
    void markView()
    {
        paints.count = 0;
        cells()->installEventFilter(&paints);
    }
    bool refreshed() { return paints.count > 0; }

    // What the window holds now, as painted so far: unlike grab(), which paints
    // afresh, it shows whether a handler repainted before it returned.
    QImage onScreen() { return form->screen()->grabWindow(form->winId()).toImage(); }
    // Only `area` of the window, in its coordinates.
    QImage onScreen(const QRect& area)
    {
        return form->screen()->grabWindow(form->winId(), area.x(), area.y(), area.width(), area.height()).toImage();
    }

    // The colour the window shows in the middle and near the corner of a cell,
    // where a digit's strokes do not reach.
    QColor shownAt(const QImage& shot, int col, int row, bool corner = false)
    {
        const QRect rect = grid().cellRect(col, row);
        const QPoint point = corner ? rect.bottomRight() - QPoint(1, 1) : rect.center();
        return shot.pixelColor(cells()->mapTo(form.get(), point));
    }

    PaintCounter paints;
    FaultyFileAccess files;
    ModalAnswers answers;
    TemporaryFolder folder;
    std::unique_ptr<MainWindow> form;
    MainWindowControls controls;
};
