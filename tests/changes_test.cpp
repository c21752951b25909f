// Undo and redo on their keys, the marks of the changes since the load and the
// busy cursor of the file operations, through the main window.
#include "tests/support/hex_spin_box_parts.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/name_dialog.h"
#include "view/word_grid_source.h"
#include "widgets/frame_styles.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace {

using Operation = FaultyFileAccess::Operation;

const QKeySequence Undo(Qt::CTRL | Qt::Key_Z);
const QKeySequence RedoKeys[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
const QKeySequence Marks(Qt::CTRL | Qt::Key_D);

struct Cell {
    int col;
    int row;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& cell)
{
    return out << "(" << cell.col << ", " << cell.row << ")";
}

class Changes : public MainWindowTest {
protected:
    static void pressKeys(const QKeySequence& keys) { QTest::keySequence(QApplication::focusWidget(), keys); }

    // An image loaded, with read only mode off and the focus on the grid.
    void loadForEditing(const std::vector<std::uint8_t>& bytes)
    {
        load(fileWith(bytes));
        leaveReadOnlyMode();
        grid().setFocus();
    }

    // Makes the cell current with the keys, then flips it with Space.
    void flipBySpace(Cell cell)
    {
        grid().setFocus();
        QTest::keyClick(&grid(), Qt::Key_Home);
        QTest::keyClick(&grid(), Qt::Key_PageUp);
        for (int col = 1; col < cell.col; ++col)
            QTest::keyClick(&grid(), Qt::Key_Right);
        for (int row = 1; row < cell.row; ++row)
            QTest::keyClick(&grid(), Qt::Key_Down);
        QTest::keyClick(&grid(), Qt::Key_Space);
    }

    // The image with the pixel of that cell flipped, at the offset shown.
    std::vector<std::uint8_t> flipped(std::vector<std::uint8_t> bytes, Cell cell)
    {
        const auto offset = static_cast<std::int64_t>(ui().offsetBox->position());
        bytes[static_cast<std::size_t>(*WordGridOracle::byteIndex(offset, cell.col, cell.row))] ^=
            static_cast<std::uint8_t>(1u << *WordGridOracle::bitOf(cell.col, cell.row));
        return bytes;
    }

    void typeOffset(const char* digits)
    {
        QLineEdit* editor = SpinEditParts(*ui().offsetBox).editor();
        QTest::mouseClick(editor, Qt::LeftButton);
        editor->selectAll();
        QTest::keyClicks(editor, digits);
        QTest::keyClick(editor, Qt::Key_Return);
        grid().setFocus();
    }

    // The cells the grid's source marks now.
    std::vector<Cell> markedCells()
    {
        const WordGridSource source(form->editor());
        std::vector<Cell> marked;
        for (int row = 0; row < grid().rowCount(); ++row)
            for (int col = 0; col < grid().colCount(); ++col)
                if (source.cellFrames(col, row).changed)
                    marked.push_back({col, row});
        return marked;
    }
};

// Each change is undone, then redone, in order, whichever control has the
// focus and whichever redo key is pressed; past either end the keys do nothing.
TEST_F(Changes, FlipsAreUndoneAndRedoneInOrder)
{
    const std::vector<QWidget*> focused = {ui().grid, ui().pixelModeBox, ui().loadButton, ui().addButton};
    const Cell cells[] = {{33, 1}, {40, 1}, {6, 2}};
    for (const bool bySpace : {false, true}) {
        const auto start = patternBytes(300);
        loadForEditing(start);
        std::vector<std::vector<std::uint8_t>> states = {start};
        for (const Cell cell : cells) {
            bySpace ? flipBySpace(cell) : press(cell.col, cell.row);
            states.push_back(flipped(states.back(), cell));
            ASSERT_EQ(image(), states.back()) << cell;
        }
        for (std::size_t undone = 1; undone <= std::size(cells) + 1; ++undone) {
            focused[undone % focused.size()]->setFocus();
            pressKeys(Undo);
            EXPECT_EQ(image(), states[std::size(cells) - std::min(undone, std::size(cells))]) << undone;
        }
        for (std::size_t redone = 1; redone <= std::size(cells) + 1; ++redone) {
            focused[redone % focused.size()]->setFocus();
            pressKeys(RedoKeys[redone % 2]);
            EXPECT_EQ(image(), states[std::min(redone, std::size(cells))]) << redone;
        }
        expectViewFrom(0);
    }
}

TEST_F(Changes, ReadOnlyModeRefusesUndoAndRedo)
{
    const auto start = patternBytes(300);
    loadForEditing(start);
    press(33, 1);
    press(34, 1);
    pressKeys(Undo);
    const auto once = flipped(start, {33, 1});
    ASSERT_EQ(image(), once);
    QTest::mouseClick(ui().readOnlyBox, Qt::LeftButton);
    grid().setFocus();
    for (const QKeySequence& keys : {Undo, RedoKeys[0], RedoKeys[1]}) {
        pressKeys(keys);
        EXPECT_EQ(image(), once) << keys.toString().toStdString();
    }
    leaveReadOnlyMode();
    grid().setFocus();
    pressKeys(RedoKeys[1]);
    EXPECT_EQ(image(), flipped(once, {34, 1}));
}

// Save As keeps the history; a load starts a new one, the old image gone.
TEST_F(Changes, ALoadStartsANewHistory)
{
    const auto start = patternBytes(300);
    loadForEditing(start);
    press(33, 1);
    saveAs(folder.path("saved.bin"));
    activateAgain();
    grid().setFocus();
    pressKeys(Undo);
    EXPECT_EQ(image(), start);
    pressKeys(RedoKeys[0]);
    const auto other = patternBytes(500, 7);
    loadForEditing(other);
    for (const QKeySequence& keys : {Undo, RedoKeys[0], RedoKeys[1]})
        pressKeys(keys);
    EXPECT_EQ(image(), other);
}

// The view moves the least it must to show the byte changed, and the offset
// box follows.
TEST_F(Changes, UndoAndRedoMoveTheViewToTheByte)
{
    struct Case {
        const char* flippedAt; // typed into the offset box
        Cell cell;
        const char* undoneAt;
        int offset; // after the undo and after the redo
    };
    const Case cases[] = {
        {"0", {33, 1}, "C8", 0},    // byte 0, from 200: it comes first
        {"BE", {40, 30}, "0", 187}, // byte 306, from 0: it comes last
        {"64", {33, 5}, "5A", 90},  // byte 116, in the view from 90: nothing moves
        {"17C", {6, 30}, "0", 380}, // the last byte, at the end of the range
        {"A", {33, 1}, "17C", 10},  // byte 10, from 380
    };
    for (const Case& c : cases) {
        loadForEditing(patternBytes(500));
        typeOffset(c.flippedAt);
        press(c.cell.col, c.cell.row);
        typeOffset(c.undoneAt);
        pressKeys(Undo);
        EXPECT_EQ(image(), patternBytes(500)) << c.flippedAt;
        expectViewFrom(c.offset);
        typeOffset(c.undoneAt);
        pressKeys(RedoKeys[1]);
        expectViewFrom(c.offset);
    }
}

// An edit field keeps its own text undo: the keys undo and redo its text,
// and the image keeps its flip.
TEST_F(Changes, AnEditFieldUndoesItsOwnText)
{
    const auto start = patternBytes(300);
    loadForEditing(start);
    press(33, 1);
    const auto edited = image();
    // Every edit of the favourites box's text chooses no favourite, which
    // the box answers with the conversion error.
    ShownMessage shown;
    const auto edit = [&](QLineEdit* field, const std::function<void()>& step) {
        const bool answered = field == ui().favouritesBox->lineEdit();
        if (answered)
            answers.then(pressOk(shown));
        step();
        if (answered) {
            activateAgain();
            field->setFocus();
        }
    };
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"the offset box", SpinEditParts(*ui().offsetBox).editor()},
        {"the favourites box", ui().favouritesBox->lineEdit()},
    };
    for (const auto& [what, field] : fields) {
        QTest::mouseClick(field, Qt::LeftButton);
        field->end(false);
        const QString before = field->text();
        edit(field, [field] { field->insert("1"); });
        for (const QKeySequence& redo : RedoKeys) {
            edit(field, [field] { QTest::keySequence(field, Undo); });
            EXPECT_EQ(field->text(), before) << what;
            edit(field, [field, redo] { QTest::keySequence(field, redo); });
            EXPECT_EQ(field->text(), before + "1") << what << " " << redo.toString().toStdString();
        }
        EXPECT_EQ(image(), edited) << what;
    }
    answers.then(nameDialog([](const NameDialogControls& dialog) {
        dialog.nameField->clear();
        dialog.nameField->insert("name");
        QTest::keySequence(dialog.nameField, Undo);
        EXPECT_EQ(dialog.nameField->text(), "");
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    }));
    QTest::mouseClick(ui().addButton, Qt::LeftButton);
    activateAgain();
    EXPECT_EQ(image(), edited);
    grid().setFocus();
    pressKeys(Undo);
    EXPECT_EQ(image(), start);
}

// With the marks on, each pixel whose bit differs from what the load read is
// marked, and its byte's hexadecimal cell; a bit flipped back is not.
TEST_F(Changes, TheMarksShowTheBitsChangedSinceTheLoad)
{
    struct Case {
        std::vector<Cell> flips;
        std::vector<Cell> marked; // row by row
    };
    const Case cases[] = {
        {{{33, 1}}, {{1, 1}, {33, 1}}},
        {{{33, 1}, {33, 1}}, {}},
        {{{33, 1}, {34, 1}, {33, 1}}, {{1, 1}, {34, 1}}},
        {{{6, 2}, {33, 1}, {15, 30}}, {{1, 1}, {33, 1}, {4, 2}, {6, 2}, {3, 30}, {15, 30}}},
    };
    for (const Case& c : cases) {
        loadForEditing(patternBytes(300));
        for (const Cell cell : c.flips)
            press(cell.col, cell.row);
        EXPECT_EQ(markedCells(), std::vector<Cell>{}) << "the marks are off at the start";
        pressKeys(Marks);
        EXPECT_EQ(markedCells(), c.marked);
        for (std::size_t undone = 0; undone < c.flips.size(); ++undone)
            pressKeys(Undo);
        EXPECT_EQ(markedCells(), std::vector<Cell>{}) << "all undone";
        pressKeys(Marks);
    }
}

// The mark is a frame inside the cell: the cell's colour, or its digit on
// the background, still shows within it.
TEST_F(Changes, AMarkFramesTheCellAndLeavesItsColourReadable)
{
    std::vector<std::uint8_t> bytes(300);
    bytes[0] = 0x80; // (33, 1) white, (34, 1) black
    loadForEditing(bytes);
    press(33, 1); // now black
    press(34, 1); // now white
    pressKeys(Marks);
    const QColor mark = QColor::fromRgb(ChangeMarkColour);
    const QColor base = grid().palette().color(QPalette::Active, QPalette::Base);
    struct Case {
        Cell cell;
        std::optional<QColor> fill; // none in digit mode
        bool marked;
    };
    for (const bool blackAndWhite : {true, false}) {
        if (!blackAndWhite)
            QTest::mouseClick(ui().pixelModeBox, Qt::LeftButton);
        grid().setFocus();
        QTest::keyClick(&grid(), Qt::Key_End); // the current cell out of the way
        const QImage shot = onScreen();
        const auto at = [&](Cell cell, QPoint point) {
            return shot.pixelColor(cells()->mapTo(form.get(), grid().cellRect(cell.col, cell.row).topLeft() + point));
        };
        const std::optional<QColor> white = blackAndWhite ? std::optional(QColor(Qt::white)) : std::nullopt;
        const std::optional<QColor> black = blackAndWhite ? std::optional(QColor(Qt::black)) : std::nullopt;
        const Case cases[] = {
            {{33, 1}, black, true}, {{34, 1}, white, true}, {{35, 1}, black, false}, {{1, 1}, std::nullopt, true}};
        for (const Case& c : cases) {
            const QRect rect = grid().cellRect(c.cell.col, c.cell.row);
            const int inside = ChangeMarkWidth;
            const QColor unmarked = c.fill ? *c.fill : base;
            const int edge = ChangeMarkWidth - 1; // within the frame, clear of the focus frame's dots
            EXPECT_EQ(at(c.cell, {edge, edge}), c.marked ? mark : unmarked) << c.cell;
            EXPECT_EQ(at(c.cell, {rect.width() - 1 - edge, rect.height() - 1 - edge}), c.marked ? mark : unmarked)
                << c.cell;
            if (c.fill) {
                EXPECT_EQ(at(c.cell, {rect.width() / 2, rect.height() / 2}), *c.fill) << c.cell;
                EXPECT_EQ(at(c.cell, {inside, inside}), *c.fill) << c.cell;
                continue;
            }
            // A digit or byte on the background, neither of them hidden.
            int background = 0;
            int ink = 0;
            for (int y = inside; y < rect.height() - inside; ++y)
                for (int x = inside; x < rect.width() - inside; ++x) {
                    const QColor shown = at(c.cell, {x, y});
                    EXPECT_NE(shown, mark) << c.cell << " at " << x << ", " << y;
                    ++(shown == base ? background : ink);
                }
            EXPECT_GT(background, 0) << c.cell;
            EXPECT_GT(ink, 0) << c.cell;
        }
    }
}

// The busy cursor shows while the file is read or written, and not over the
// file dialog or the message that follow.
TEST_F(Changes, TheFileOperationsShowTheBusyCursorWhileTheyRun)
{
    const auto cursorShape = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor ? std::optional(cursor->shape()) : std::nullopt;
    };
    const auto withoutBusyCursor = [&](ModalAnswers::Answer answer) {
        return [&, answer](QWidget* dialog) {
            EXPECT_EQ(cursorShape(), std::nullopt) << dialog->metaObject()->className();
            answer(dialog);
        };
    };
    const std::string path = fileWith(patternBytes(300));
    const std::string target = folder.path("saved.bin");
    ShownMessage shown;
    for (const bool fails : {false, true}) {
        for (const bool saving : {false, true}) {
            files.reset();
            std::vector<std::optional<Qt::CursorShape>> during;
            files.before(saving ? Operation::Write : Operation::Read, 1, [&] { during.push_back(cursorShape()); });
            if (fails)
                files.add({saving ? Operation::Write : Operation::Read, FaultyFileAccess::Fault::Fail});
            const ModalAnswers::Answer dialog = withoutBusyCursor(
                fileDialog(saving ? "Save file ..." : "Open file ...", chooseFile(q(saving ? target : path))));
            answers.then(dialog);
            if (saving && std::filesystem::exists(target))
                answers.then(withoutBusyCursor(pressButton(QMessageBox::Yes)));
            if (fails)
                answers.then(withoutBusyCursor(pressOk(shown)));
            QTest::mouseClick(saving ? ui().saveAsButton : ui().loadButton, Qt::LeftButton);
            activateAgain();
            const std::string what = std::string(saving ? "save as" : "load") + (fails ? " failing" : "");
            EXPECT_FALSE(during.empty()) << what;
            for (const auto shape : during)
                EXPECT_EQ(shape, Qt::WaitCursor) << what;
            EXPECT_EQ(cursorShape(), std::nullopt);
        }
    }
}

} // namespace
