// Files dropped on the main window, delivered as the platform delivers a drag:
// to the window, which passes it to the control under the pointer.
#include "tests/support/main_window_fixture.h"
#include "tests/support/name_dialog.h"
#include "tests/support/qt_printers.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// With all three actions on offer, a copy comes from the choice made on the receiving side, not
// from a lack of alternatives.
constexpr Qt::DropActions AnyAction = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// What a file manager drags: the files' addresses, and their paths as text.
std::unique_ptr<QMimeData> filesDrag(const std::vector<std::string>& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    QStringList texts;
    for (const std::string& path : paths) {
        urls.append(QUrl::fromLocalFile(q(path)));
        texts.append(q(path));
    }
    // The text goes along with the URLs because an edit field would accept it; a test can then
    // tell whether a field swallowed the paths instead of the window loading the file.
    data->setUrls(urls);
    data->setText(texts.join('\n'));
    return data;
}

// What a web browser drags: an address.
std::unique_ptr<QMimeData> webDrag(const QUrl& url)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls({url});
    return data;
}

// Carries no URLs, so even a valid path given here is only text.
std::unique_ptr<QMimeData> textDrag(const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

// A test starts with dragTo and goes on with dropAt if the drag was taken, or refusedDropAt if it
// was not. The order matters because Qt hands a drop to the widget that the preceding enter and
// move events settled on, so dropAt needs a dragTo at the same point before it.
class Dropping : public MainWindowTest {
protected:
    // Drags `data` in to `at`, in the window's coordinates; true when the
    // window would take it there, as a copy.
    bool dragTo(QPoint at, const QMimeData& data, Qt::DropActions actions = AnyAction,
                Qt::KeyboardModifiers modifiers = {})
    {
        // The enter event opens the drag and the move event gives the final answer for the point,
        // so only the move is examined below.
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(form->windowHandle(), &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(form->windowHandle(), &move);
        // Acceptance alone is not enough: a drag accepted as a move would let the source delete
        // its file.
        return move.isAccepted() && move.dropAction() == Qt::CopyAction;
    }

    // Lets go of a drag the window took; true when the drop was taken.
    bool dropAt(QPoint at, const QMimeData& data, Qt::DropActions actions = AnyAction)
    {
        QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form->windowHandle(), &drop);
        QCoreApplication::processEvents(); // the load waits for the drop to end
        return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }

    // A drop let go where the window refused the drag: the platform would not
    // deliver it, so it goes to the window itself.
    bool refusedDropAt(QPoint at, const QMimeData& data, Qt::DropActions actions = AnyAction)
    {
        // The leave closes the drag that dragTo opened, so no control is left as its target when
        // the drop follows.
        QDragLeaveEvent leave;
        QApplication::sendEvent(form->windowHandle(), &leave);
        QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &drop);
        // Runs a load that the drop may have queued, so that its effects show in the caller's
        // checks.
        QCoreApplication::processEvents();
        // Acceptance with any action counts here, unlike in dropAt, since a refused drop must not
        // be accepted at all.
        return drop.isAccepted();
    }

    QPoint middleOf(QWidget* control) { return control->mapTo(form.get(), control->rect().center()); }
    // centreOf gives a point within cells(), which has to be mapped to the form like any other
    // control's.
    QPoint gridCell() { return cells()->mapTo(form.get(), centreOf(20, 3)); }

    QLineEdit* favouritesField() { return ui().favouritesBox->lineEdit(); }
    QLineEdit* offsetField() { return ui().offsetBox->findChild<QLineEdit*>(); }
};

TEST_F(Dropping, AFileLoadsWhereverOverTheWindowItIsDropped)
{
    struct Place {
        const char* what;
        // A function rather than a point, so the position is worked out when the place's turn
        // comes, with the window as the previous load left it.
        std::function<QPoint()> at;
    };
    // The grid is disabled until the first load, and enabled after it.
    const Place places[] = {
        {"the grid before the first load", [&] { return gridCell(); }},
        {"the favourites box's field", [&] { return middleOf(favouritesField()); }},
        {"the offset box's field", [&] { return middleOf(offsetField()); }},
        {"the panel's label", [&] { return middleOf(ui().offsetLabel); }},
        {"the Save As button", [&] { return middleOf(ui().saveAsButton); }},
        {"the status bar", [&] { return middleOf(ui().statusBar); }},
        {"the grid", [&] { return gridCell(); }},
    };
    unsigned seed = 1;
    for (const Place& place : places) {
        // Each round has its own pattern and file name, starting with seed 2 and image2.bin. A
        // drop that did nothing would leave the previous round's bytes and fail the comparison.
        const auto bytes = patternBytes(1000, ++seed);
        const auto data = filesDrag({fileWith(bytes, "image" + std::to_string(seed) + ".bin")});
        const QPoint at = place.at();
        ASSERT_TRUE(dragTo(at, *data)) << place.what;
        ASSERT_TRUE(dropAt(at, *data)) << place.what;
        EXPECT_EQ(image(), bytes) << place.what;
        EXPECT_TRUE(grid().isEnabled());
        expectViewFrom(0);
        // The fields took no text from the drag.
        EXPECT_EQ(ui().favouritesBox->currentText(), "Session Favorites") << place.what;
        // The expected text is built from the field's current length, so any number of zeros
        // passes, such as 000, while one character from the dragged path does not.
        EXPECT_EQ(ui().offsetBox->text(), QString(ui().offsetBox->text().size(), '0')) << place.what;
    }
}

TEST_F(Dropping, ADragOfferedAsAMoveIsTakenAsACopy)
{
    const auto bytes = patternBytes(300);
    const auto data = filesDrag({fileWith(bytes)});
    // Shift makes Qt propose a move, so the drag comes back as a copy only if the receiver changes
    // the proposed action.
    EXPECT_TRUE(dragTo(gridCell(), *data, AnyAction, Qt::ShiftModifier));
    EXPECT_TRUE(dropAt(gridCell(), *data));
    EXPECT_EQ(image(), bytes);
}

TEST_F(Dropping, AFileThatDoesNotOpenIsToldAsLoadTellsIt)
{
    load(fileWith(patternBytes(300)));
    leaveReadOnlyMode();
    const WindowState before = windowState();
    // No file of this name is written. The drag is accepted all the same, and the failure comes
    // only when the file is opened.
    const auto data = filesDrag({folder.path("gone.bin")});
    ASSERT_TRUE(dragTo(gridCell(), *data));
    ShownMessage shown;
    // The answer has to be in place before the drop, because dropAt processes events and the
    // message comes up during that call.
    answers.then(pressOk(shown));
    // The drop counts as taken even though the load fails, since loading starts after the drop
    // event has been answered.
    EXPECT_TRUE(dropAt(gridCell(), *data));
    expectFileMessage(shown, "Błąd otwarcia pliku!", false);
    expectWindowAsBefore(before);
}

TEST_F(Dropping, EveryOtherDragIsRefusedAndChangesNothing)
{
    load(fileWith(patternBytes(300)));
    leaveReadOnlyMode();
    // Taken after read-only mode is left, so that this change is part of the state each refusal is
    // compared with.
    const WindowState before = windowState();
    const std::string first = fileWith(patternBytes(100, 2), "first.bin");
    const std::vector<std::string> two = {first, fileWith(patternBytes(100, 3), "second.bin")};

    struct Refused {
        const char* what;
        std::function<std::unique_ptr<QMimeData>()> data;
        Qt::DropActions actions;
    };
    // Each row misses one condition for loading: a single URL, a local one, a URL at all, a file
    // rather than a folder, or permission to copy. The last row drags one existing file, so only
    // the offered action can be the reason for refusal.
    const Refused drags[] = {
        {"two files", [&] { return filesDrag(two); }, AnyAction},
        {"a web address", [] { return webDrag(QUrl("https://example.com/x.bin")); }, AnyAction},
        {"a file's path as plain text", [&] { return textDrag(q(first)); }, AnyAction},
        {"a folder", [&] { return filesDrag({folder.path("")}); }, AnyAction},
        {"a file that may only be moved", [&] { return filesDrag({first}); }, Qt::MoveAction},
    };
    for (const Refused& drag : drags) {
        const auto data = drag.data();
        for (const QPoint& at : {gridCell(), middleOf(ui().offsetLabel), middleOf(ui().loadButton)}) {
            EXPECT_FALSE(dragTo(at, *data, drag.actions)) << drag.what << " at " << at.x() << "," << at.y();
            EXPECT_FALSE(refusedDropAt(at, *data, drag.actions)) << drag.what;
            // Compared after every attempt, so a change is tied to the drag and place that caused
            // it.
            expectWindowAsBefore(before);
        }
    }
}

TEST_F(Dropping, TheFieldsStillTakeDraggedTextOfTheirOwn)
{
    const auto text = textDrag("ABC");
    // The true result comes from the field accepting text, as this drag holds no file for the
    // window to load.
    EXPECT_TRUE(dragTo(middleOf(favouritesField()), *text, Qt::CopyAction));
    QDragLeaveEvent leave;
    // Ends the first drag before another begins over the offset field. Neither is dropped, so both
    // fields keep their text.
    QApplication::sendEvent(form->windowHandle(), &leave);
    EXPECT_TRUE(dragTo(middleOf(offsetField()), *text, Qt::CopyAction));
    QApplication::sendEvent(form->windowHandle(), &leave);
}

TEST_F(Dropping, NothingIsTakenWhileADialogIsUp)
{
    const auto bytes = patternBytes(300);
    const auto data = filesDrag({fileWith(bytes)});
    // Starts as true so that the test fails if the dialog never appears and the lambda never runs.
    bool taken = true;
    answers.then(nameDialog([&](const NameDialogControls& dialog) {
        // Runs while the dialog is up, within the click on addButton below. If dragTo already
        // takes the drag, the second attempt is skipped and taken is true either way.
        taken = dragTo(gridCell(), *data) || refusedDropAt(gridCell(), *data);
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    }));
    QTest::mouseClick(ui().addButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(taken);
    // Nothing was loaded earlier, so an empty image and a disabled grid show that no load was left
    // waiting until the dialog closed.
    EXPECT_TRUE(image().empty());
    EXPECT_FALSE(grid().isEnabled());
}

} // namespace
