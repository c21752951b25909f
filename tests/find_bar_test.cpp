// Find through the real window: Ctrl+F, the pattern typed into the bar's
// field, Return, F3 and Shift+F3 pressed where the focus is, as the keyboard
// does, and the view and the bar's message they leave.
#include "app/find_bar.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/qt_printers.h"
#include "widgets/frame_styles.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QKeySequence F3(Qt::Key_F3);
const QKeySequence ShiftF3(Qt::SHIFT | Qt::Key_F3);
const QKeySequence Return(Qt::Key_Return);

// A 1000-byte image (offsets 0 to 0x370) of zeros with DE AD BE EF at 0x10,
// 0x200 and 0x3E0, the last among the last view's bytes.
class Find : public MainWindowTest {
protected:
    void SetUp() override
    {
        std::vector<std::uint8_t> bytes(1000);
        for (std::size_t at : {0x10, 0x200, 0x3E0}) {
            std::ranges::copy(std::array<std::uint8_t, 4>{0xDE, 0xAD, 0xBE, 0xEF},
                              bytes.begin() + static_cast<long>(at));
        }
        load(fileWith(bytes));
    }

    FindBar* bar() { return childNamed<FindBar>(*form, "findBar"); }
    QLineEdit* field() { return childNamed<QLineEdit>(*bar(), "findField"); }
    QString message() { return childNamed<QLabel>(*bar(), "findMessage")->text(); }

    static void press(const QKeySequence& keys) { QTest::keySequence(QApplication::focusWidget(), keys); }

    // Ctrl+F, and the bar becomes the active window as the window system
    // makes it so, after the key.
    void open()
    {
        press(QKeySequence::Find);
        waitUntilActive();
    }
    void waitUntilActive()
    {
        ASSERT_TRUE(bar()->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == bar(); }));
    }

    // Ctrl+F, then what the field held, which it selects, deleted and the text
    // typed.
    void openAndType(const QString& text)
    {
        open();
        ASSERT_EQ(QApplication::focusWidget(), field());
        QTest::keyClick(field(), Qt::Key_Backspace);
        QTest::keyClicks(field(), text);
        ASSERT_EQ(field()->text(), text);
    }

    void moveTo(int offset) { ui().offsetBox->requestPosition(offset); }

    // The data cells whose top line shows the frame of the bytes found, as
    // painted so far.
    std::vector<std::pair<int, int>> framedCells()
    {
        const QImage shot = onScreen();
        std::vector<std::pair<int, int>> framed;
        for (int row = 1; row < grid().rowCount(); ++row)
            for (int col = 1; col < grid().colCount(); ++col)
                if (shownAt(shot, grid().cellRect(col, row).topLeft() + QPoint(1, 0)) == FoundFrame)
                    framed.emplace_back(col, row);
        return framed;
    }
    QColor shownAt(const QImage& shot, QPoint inGrid) { return shot.pixelColor(cells()->mapTo(form.get(), inGrid)); }
    // The hexadecimal and pixel cells of the bytes from `first` up to `end`
    // with the view at `offset`, row by row.
    static std::vector<std::pair<int, int>> cellsOf(int offset, int first, int end)
    {
        std::vector<std::pair<int, int>> all;
        for (int row = 1; row <= WordGridOracle::DataRows; ++row)
            for (int col = 1; col < WordGridOracle::Columns; ++col)
                if (const auto index = WordGridOracle::byteIndex(offset, col, row); index && *index >= first && *index < end)
                    all.emplace_back(col, row);
        return all;
    }

    const QColor FoundFrame = QColor::fromRgb(FoundFrameColour);
};

TEST_F(Find, CtrlFPutsTheFocusInTheFieldAndEscGivesItBack)
{
    const std::function<QWidget*()> focused[] = {
        [&] { return ui().grid; },
        [&] { return ui().readOnlyBox; },
        [&] { return ui().loadButton; },
    };
    for (const auto& control : focused) {
        control()->setFocus(Qt::TabFocusReason);
        open();
        EXPECT_EQ(QApplication::focusWidget(), field()) << control()->objectName().toStdString();
        press(QKeySequence(Qt::Key_Escape));
        EXPECT_FALSE(bar()->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
        EXPECT_EQ(QApplication::focusWidget(), control()) << control()->objectName().toStdString();
    }
}

// A window of its own over the main window, which gains no control; a toolbar
// to the window manager at every showing, so that openbox draws no minimise
// or maximise button on it, yet active.
TEST_F(Find, TheBarIsASmallToolWindowOverTheMainWindow)
{
    for (int showing = 0; showing < 2; ++showing) {
        open();
        EXPECT_TRUE(bar()->isWindow());
        EXPECT_EQ(bar()->parentWidget(), form.get());
        EXPECT_EQ(bar()->windowTitle(), "Find");
        EXPECT_FALSE(bar()->isModal());
        EXPECT_TRUE(bar()->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar)) << showing;
        EXPECT_EQ(bar()->windowType(), Qt::Tool);
        EXPECT_FALSE(bar()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(bar()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(form->geometry().contains(bar()->geometry())) << showing;
        press(QKeySequence(Qt::Key_Escape));
        activateAgain();
    }
}

TEST_F(Find, TheKeysStepThroughTheMatchesAndWrapAtEitherEnd)
{
    struct Step {
        const QKeySequence& keys;
        int offset;
        const char* message;
    };
    const Step steps[] = {
        {Return, 0x10, "Found at 00000010."},
        {F3, 0x200, "Found at 00000200."},
        // As near as the offset's range allows; the next search goes on after it.
        {Return, 0x370, "Found at 000003E0."},
        {F3, 0x10, "Past the end, on from the start: found at 00000010."},
        {ShiftF3, 0x370, "Past the start, on from the end: found at 000003E0."},
        {ShiftF3, 0x200, "Found at 00000200."},
        {ShiftF3, 0x10, "Found at 00000010."},
        {F3, 0x200, "Found at 00000200."},
    };
    openAndType("de ad be ef");
    for (const Step& step : steps) {
        press(step.keys);
        expectViewFrom(step.offset);
        EXPECT_EQ(message(), QString::fromUtf8(step.message))
            << step.keys.toString().toStdString() << " to " << step.offset;
        EXPECT_EQ(QApplication::focusWidget(), field());
    }
}

TEST_F(Find, AMatchAtTheOffsetCountsOnceTheViewWasMovedThere)
{
    openAndType("DEADBEEF");
    press(Return);
    expectViewFrom(0x10);
    moveTo(0x200);
    press(F3);
    expectViewFrom(0x200);
    EXPECT_EQ(message(), "Found at 00000200.");
    press(F3);
    expectViewFrom(0x370);
    moveTo(0x300);
    press(ShiftF3);
    expectViewFrom(0x200);
    EXPECT_EQ(message(), "Found at 00000200.");
}

// As a text editor selects a match: the match's bytes are framed in the grid,
// their hexadecimal cells and their pixels, until the view moves, another text
// is typed, the next search or a load.
TEST_F(Find, TheMatchIsFramedUntilTheViewMovesOrTheNextSearch)
{
    openAndType("de ad be ef");
    EXPECT_TRUE(framedCells().empty()) << "before a search";
    press(Return);
    EXPECT_EQ(framedCells(), cellsOf(0x10, 0x10, 0x14));
    moveTo(0x14);
    EXPECT_TRUE(framedCells().empty()) << "once the view moved";
    press(F3);
    EXPECT_EQ(framedCells(), cellsOf(0x200, 0x200, 0x204));
    press(F3);
    expectViewFrom(0x370);
    EXPECT_EQ(framedCells(), cellsOf(0x370, 0x3E0, 0x3E4)) << "among the last view's bytes";
    press(ShiftF3);
    EXPECT_EQ(framedCells(), cellsOf(0x200, 0x200, 0x204));
    QTest::keyClicks(field(), " 01");
    EXPECT_TRUE(framedCells().empty()) << "another text";
    press(F3);
    EXPECT_EQ(message(), "Not found.");
    EXPECT_TRUE(framedCells().empty()) << "a search that found nothing";
    for (int typed = 0; typed < 3; ++typed)
        QTest::keyClick(field(), Qt::Key_Backspace);
    press(Return);
    EXPECT_EQ(framedCells(), cellsOf(0x200, 0x200, 0x204));
    load(fileWith(std::vector<std::uint8_t>(1000, 0xDE)));
    EXPECT_TRUE(framedCells().empty()) << "after a load";
}

// One frame round each run of the match's cells along a row: its
// hexadecimal cells together, each byte's pixels apart; the line between two
// cells of a run is bridged, and a mark's frame still shows within it.
TEST_F(Find, TheFrameGoesRoundEachRunAndLeavesTheMarksInside)
{
    leaveReadOnlyMode();
    grid().setFocus();
    press(QKeySequence(Qt::CTRL | Qt::Key_D));
    ASSERT_TRUE(form->editor().showsChanges());
    MainWindowTest::press(22, 5); // bit 0 of byte 0x12, the match's byte +2: BE turns BF
    openAndType("de ad ?? ef");
    press(Return);
    expectViewFrom(0x10);
    const QImage shot = onScreen();
    const auto shown = [&](int col, QPoint point) {
        const QRect rect = grid().cellRect(col, 1);
        return shownAt(shot, rect.topLeft() + QPoint(point.x() < 0 ? rect.width() + point.x() : point.x(),
                                                     point.y() < 0 ? rect.height() + point.y() : point.y()));
    };
    const QColor mark = QColor::fromRgb(ChangeMarkColour);
    const QColor base = grid().palette().color(QPalette::Active, QPalette::Base);
    const int middle = grid().rowHeight(1) / 2;
    struct Case {
        int col;
        QPoint point; // negative: from the right or the bottom
        QColor colour;
    };
    const Case cases[] = {
        {1, {0, middle}, FoundFrame},  // the hexadecimal run's left end
        {2, {0, middle}, base},        // within the run
        {4, {-1, middle}, FoundFrame}, // its right end
        {1, {2, -1}, FoundFrame},      // its bottom line
        {3, {4, 0}, FoundFrame},       // the top line over a marked cell
        {3, {0, middle}, mark},        // the mark's frame, under the run's open side
        {3, {1, 1}, mark},             // and within the run's line
        {15, {0, middle}, FoundFrame}, // byte +2's pixels, bit 7 white
        {16, {0, middle}, Qt::black},  // bit 6, within the run
        {22, {-1, middle}, FoundFrame},
        {22, {-2, middle}, mark}, // bit 0, changed
        {22, {1, 1}, mark},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(c.col, c.point), c.colour) << c.col << " at " << c.point.x() << "," << c.point.y();
    // The line between two cells of a run is bridged at its top and bottom.
    const QRect first = grid().cellRect(1, 1);
    EXPECT_EQ(shownAt(shot, QPoint(first.right() + 1, first.top())), FoundFrame);
    EXPECT_EQ(shownAt(shot, QPoint(first.right() + 1, first.bottom())), FoundFrame);
    EXPECT_NE(shownAt(shot, QPoint(first.right() + 1, first.top() + middle)), FoundFrame);
    // Not from one byte's pixels across the separator to the next byte's.
    const QRect lastPixel = grid().cellRect(13, 1);
    EXPECT_NE(shownAt(shot, QPoint(lastPixel.right() + 1, lastPixel.top())), FoundFrame);
}

TEST_F(Find, WildcardsAMissingPatternAndABadOneFromTheStart)
{
    struct Case {
        const char* text;
        int offset; // where the view is left
        const char* message;
    };
    const Case cases[] = {
        {"DE ?? BE EF", 0x10, "Found at 00000010."},
        {"?? DE", 0x0F, "Found at 0000000F."},
        {"BE ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? 00", 0x12, "Found at 00000012."},
        {"DE AD BE EE", 0, "Not found."},
        {"EF DE", 0, "Not found."},
        {"DE AD B", 0, "'B': each byte is two hexadecimal digits, or ?? for any."},
        {"DE AD 0xBE", 0, "'x' is not a hexadecimal digit."},
        {"?? ??", 0, "?? alone matches anywhere: give at least one byte."},
        {"", 0, "Type the bytes to find in hexadecimal, such as DE AD BE EF."},
    };
    for (const Case& c : cases) {
        moveTo(0);
        openAndType(c.text);
        markView();
        press(Return);
        expectViewFrom(c.offset);
        EXPECT_EQ(message(), QString::fromUtf8(c.message)) << c.text;
        EXPECT_EQ(refreshed(), c.offset != 0) << c.text;
        press(QKeySequence(Qt::Key_Escape));
        activateAgain();
    }
}

TEST_F(Find, F3FindsFromTheMainWindowToo)
{
    grid().setFocus();
    // With no pattern given it opens the bar.
    press(F3);
    waitUntilActive();
    EXPECT_EQ(QApplication::focusWidget(), field());
    QTest::keyClicks(field(), "DE AD BE EF");
    press(QKeySequence(Qt::Key_Escape));
    activateAgain();
    ASSERT_FALSE(bar()->isVisible());

    // Then it finds, showing the bar with its message, and the grid keeps the focus.
    ASSERT_EQ(QApplication::focusWidget(), ui().grid);
    press(F3);
    expectViewFrom(0x10);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(message(), "Found at 00000010.");
    EXPECT_EQ(QApplication::focusWidget(), ui().grid);
    press(F3);
    expectViewFrom(0x200);
    press(ShiftF3);
    expectViewFrom(0x10);
    EXPECT_EQ(QApplication::focusWidget(), ui().grid);
}

// The busy cursor is up while a search of a large image moves the view, and a
// small image's search, over at once, does not blink it.
TEST_F(Find, ALargeImageShowsTheBusyCursorWhileItIsSearched)
{
    struct Case {
        std::size_t size;
        bool busy;
    };
    const Case cases[] = {{std::size_t{64} << 20, true}, {1000, false}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.size);
        bytes.at(c.size - 200) = 0x5A;
        load(fileWith(bytes, std::to_string(c.size) + ".bin"));
        moveTo(0);
        std::optional<bool> busyWhileMoving;
        auto* offsetText = ui().offsetBox->findChild<QLineEdit*>();
        const auto watch = QObject::connect(offsetText, &QLineEdit::textChanged, [&] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            busyWhileMoving = cursor && cursor->shape() == Qt::WaitCursor;
        });
        openAndType("5A");
        press(Return);
        QObject::disconnect(watch);
        expectViewFrom(static_cast<int>(c.size - 200));
        EXPECT_EQ(busyWhileMoving, c.busy) << c.size;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.size;
        press(QKeySequence(Qt::Key_Escape));
        activateAgain();
    }
}

// Putting the busy cursor up runs no waiting event: a file dropped just
// before the key loads once the search of the image it was asked for is
// done, never under it.
TEST_F(Find, AFileDroppedJustBeforeASearchLoadsAfterIt)
{
    std::vector<std::uint8_t> large(std::size_t{64} << 20);
    large.at(large.size() - 200) = 0x5A;
    load(fileWith(large, "large.bin"));
    std::vector<std::uint8_t> small(1000);
    small.at(0x30) = 0x5A;
    QMimeData dragged;
    dragged.setUrls({QUrl::fromLocalFile(q(fileWith(small, "small.bin")))});
    openAndType("5A");
    // Dropped on the main window: the load waits for the drop to end.
    const QPoint at = ui().statusBar->mapTo(form.get(), ui().statusBar->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(form->windowHandle(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(form->windowHandle(), &drop);
    ASSERT_TRUE(drop.isAccepted());
    press(Return);
    EXPECT_EQ(message(), "Found at 03FFFF38.");
    QApplication::processEvents();
    EXPECT_EQ(form->editor().bytes().size(), small.size());
}

} // namespace
