/*
 * Drives the main window with clicks, keys and queued dialog answers, then compares its cells,
 * painted colours, image in memory and saved files with expected values. Most tests write a file
 * into the fixture's folder and load it through the window; loading enables the grid and ticks
 * read only mode, so a test that edits has to leave that mode afterwards. The view has 30 data
 * rows of four bytes, as hexadecimal in columns 1 to 4 and as bits in columns 6 to 40, where the
 * row's last byte comes first. Dialog answers must be queued before the click that opens the
 * dialog.
 */
#include "app/window_layout.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/qt_printers.h"
#include "widgets/hex_spin_box.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>

namespace {

// The first word of the known file and the bits its row of pixels shows, from
// column 6 on; -1 marks the separators.
const std::vector<std::uint8_t> FirstWord = {0x12, 0x34, 0x56, 0x78};
// The row's fourth byte comes first, highest bit leftmost: 0x78 gives 0 1 1 1 1 0 0 0, then follow
// 0x56, 0x34 and 0x12. Four groups of eight bits and three separators make 35 entries, one for
// each column from 6 to 40.
const int FirstRowBits[] = {0, 1, 1, 1, 1, 0, 0, 0, -1, 0, 1, 0, 1, 0, 1, 1, 0, -1,
                            0, 0, 1, 1, 0, 1, 0, 0, -1, 0, 0, 0, 1, 0, 0, 1, 0};

// Needs a size of at least 4, because the copy overwrites the first four bytes without looking at
// the length. The bytes after them keep the pattern, so a misplaced row or offset shows up in
// comparisons.
std::vector<std::uint8_t> knownImage(std::size_t size)
{
    auto bytes = patternBytes(size);
    std::copy(FirstWord.begin(), FirstWord.end(), bytes.begin());
    return bytes;
}

TEST_F(MainWindowTest, StartsWithTheHeaderRowOnlyAndTheCheckBoxesChecked)
{
    EXPECT_EQ(form->windowTitle(), Title);
    // The hexadecimal headers run from +0 to +3, while the bit groups run from +3 down to +0, each
    // label standing over the first column of its group of eight.
    const std::map<int, QString> headers = {{0, "Offset"}, {1, "+0"},  {2, "+1"},  {3, "+2"}, {4, "+3"},
                                            {10, "+3"},    {19, "+2"}, {28, "+1"}, {37, "+0"}};
    const std::map<int, int> widths = {{0, 55}, {5, 15}, {14, 5}, {23, 5}, {32, 5}};
    // Columns missing from the maps are checked too: they must have an empty header and the common
    // width of 17, so a stray label or width fails as well.
    for (int col = 0; col < grid().colCount(); ++col) {
        EXPECT_EQ(grid().cellText(col, 0), headers.contains(col) ? headers.at(col) : QString()) << col;
        EXPECT_EQ(grid().colWidth(col), widths.contains(col) ? widths.at(col) : 17) << col;
    }
    EXPECT_EQ(dataTexts(), std::vector<QString>(30 * 41));
    EXPECT_EQ(grid().rowHeight(1), 14);
    EXPECT_FALSE(grid().isEnabled());
    EXPECT_TRUE(ui().pixelModeBox->isChecked());
    EXPECT_TRUE(ui().readOnlyBox->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), ui().pixelModeBox);
    EXPECT_EQ(ui().offsetBox->text(), "0");
    EXPECT_EQ(ui().offsetBox->max(), 1);
    EXPECT_EQ(ui().favouritesBox->currentText(), "Session Favorites");
    EXPECT_EQ(ui().favouritesBox->count(), 0);
    // The list is empty at start, so an item has to be added before row 0 has a height to measure.
    ui().favouritesBox->addItem("00000000: item");
    EXPECT_EQ(ui().favouritesBox->view()->sizeHintForRow(0), 13);
}

TEST_F(MainWindowTest, PlacesEveryControlWhereTheWindowWasLaidOut)
{
    // Buttons and check boxes share QAbstractButton, so one cast covers both. The text comes back
    // raw, which is why the expected caption of the pixel mode box keeps its doubled ampersand,
    // the escape for a single visible one.
    const auto captionOf = [](QWidget* control) {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text();
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        if (auto* box = qobject_cast<QComboBox*>(control))
            return box->currentText();
        return QString();
    };
    for (const ControlPlace& place : MainWindowLayout::Controls) {
        SCOPED_TRACE(place.name);
        const auto* control = childNamed<QWidget>(*form, place.name);
        // A place without a panel belongs to the form itself. The parent matters because
        // geometry() is relative to it, so the same numbers under another parent would be another
        // spot on the screen.
        const QWidget* parent = place.panel ? childNamed<QWidget>(*form, place.panel) : form.get();
        EXPECT_EQ(control->parentWidget(), parent);
        EXPECT_EQ(control->geometry(), place.place);
    }
    const std::pair<QWidget*, QString> captions[] = {
        {ui().offsetLabel, "Offset :"},
        {ui().pixelModeBox, "b&&w / bin"},
        {ui().readOnlyBox, "read only mode"},
        {ui().addButton, "Add"},
        {ui().saveAsButton, "Save As"},
        {ui().loadButton, "Load"},
        {ui().favouritesBox, "Session Favorites"},
    };
    for (const auto& [control, caption] : captions)
        EXPECT_EQ(captionOf(control), caption);
    EXPECT_EQ(form->pos(), MainWindowLayout::Place);
    EXPECT_EQ(form->size(), MainWindowLayout::Client);
    EXPECT_TRUE(ui().statusBar->isSizeGripEnabled());

    // Tab walks the controls in their order, past the disabled grid and back.
    const auto tabToNext = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // The focus inside the offset box may land on its inner editor. Reporting the box instead
        // lets the walk be compared with the controls themselves.
        return focused->parentWidget() == ui().offsetBox ? ui().offsetBox : focused;
    };
    std::vector<QWidget*> walked;
    // The walk starts at the pixel mode box, which has the focus after start. Seven steps visit
    // the six other enabled controls and come back to it, which proves that the order is a closed
    // ring.
    for (int step = 0; step < 7; ++step)
        walked.push_back(tabToNext());
    EXPECT_EQ(walked, (std::vector<QWidget*>{ui().offsetBox, ui().readOnlyBox, ui().favouritesBox, ui().addButton,
                                             ui().saveAsButton, ui().loadButton, ui().pixelModeBox}));

    // Once enabled, the grid leads the order.
    ui().grid->setEnabled(true);
    ui().loadButton->setFocus();
    EXPECT_EQ(tabToNext(), ui().grid);
    EXPECT_EQ(tabToNext(), ui().pixelModeBox);
}

TEST_F(MainWindowTest, UsesTheClassicFontAtElevenPixels)
{
    for (QWidget* widget : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(ui().grid)}) {
        // font() tells what was asked for, whereas QFontInfo tells which face was really matched,
        // so the size is checked on the first and the family on the second.
        EXPECT_EQ(widget->font().pixelSize(), 11);
#ifdef _WIN32
        // Windows has the face itself.
        EXPECT_EQ(QFontInfo(widget->font()).family(), "MS Sans Serif");
#else
        // Elsewhere the face is expected only where this font file is installed; without it the
        // matched family depends on the machine and is left unchecked.
        if (std::filesystem::exists("/usr/share/wine/fonts/ms_sans_serif.ttf")) {
            EXPECT_EQ(QFontInfo(widget->font()).family(), "MS Sans Serif");
        }
#endif
    }
}

TEST_F(MainWindowTest, TheGridAndTheStatusBarFollowTheWindowsSize)
{
    form->resize(900, 700);
    // The grid ends at 56 + 627 = 683, three pixels below the top of the status bar at 700 - 20 =
    // 680. The panels above keep their designed places whatever the size.
    EXPECT_EQ(ui().grid->geometry(), QRect(0, 56, 899, 627));
    EXPECT_EQ(ui().statusBar->geometry(), QRect(0, 680, 900, 20));
    for (const char* panel : {"viewPanel", "filePanel"})
        EXPECT_EQ(childNamed<QWidget>(*form, panel)->geometry(), controlPlace(MainWindowLayout::Controls, panel).place)
            << panel;
}

TEST_F(MainWindowTest, LoadShowsTheImageFromTheStartInDigitsAndSquares)
{
    // Unticked first, so that finding the box ticked below proves that the load did it and not the
    // initial state.
    ui().readOnlyBox->setChecked(false);
    load(fileWith(knownImage(1000)));

    EXPECT_TRUE(grid().isEnabled());
    EXPECT_TRUE(ui().readOnlyBox->isChecked());
    // The last offset still fills the view: 1000 bytes less 30 rows of 4 leaves 880.
    EXPECT_EQ(ui().offsetBox->max(), 880);
    EXPECT_EQ(grid().cellText(0, 1), "00000000");
    EXPECT_EQ(grid().cellText(0, 2), "00000004");
    const QString hex[] = {"12", "34", "56", "78"};
    for (int byte = 0; byte < 4; ++byte)
        EXPECT_EQ(grid().cellText(1 + byte, 1), hex[byte]);

    // One picture serves all columns, so text and colour are compared for a single state of the
    // window. A set bit is white and a clear one black.
    const QImage shot = form->grab().toImage();
    for (int col = 6; col <= 40; ++col) {
        const int bit = FirstRowBits[col - 6];
        if (bit < 0) {
            EXPECT_EQ(grid().cellText(col, 1), "") << col;
            continue;
        }
        EXPECT_EQ(grid().cellText(col, 1), QString::number(bit)) << col;
        EXPECT_EQ(shownAt(shot, col, 1), bit ? QColor(Qt::white) : QColor(Qt::black)) << col;
        EXPECT_EQ(shownAt(shot, col, 1, true), bit ? QColor(Qt::white) : QColor(Qt::black)) << col;
    }
}

TEST_F(MainWindowTest, LoadShowsAFileShorterThanTheViewAndLeavesTheRestEmpty)
{
    // Ten bytes fill rows 1 and 2 and half of row 3, which starts at offset 8: its columns 1 and 2
    // hold bytes 8 and 9, and column 3 is already past the end. Being shorter than the 120 bytes
    // of a view, the file leaves 0 as the only offset.
    std::vector<std::uint8_t> bytes(10);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    load(fileWith(bytes));
    EXPECT_EQ(ui().offsetBox->max(), 0);
    EXPECT_EQ(grid().cellText(0, 3), "00000008");
    EXPECT_EQ(grid().cellText(2, 3), "09");
    EXPECT_EQ(grid().cellText(3, 3), "");
    EXPECT_EQ(grid().cellText(0, 4), "");
    EXPECT_EQ(grid().cellText(20, 4), "");
}

TEST_F(MainWindowTest, LoadOpensATypedNameAsItIsAndOtherwiseWithTheDefaultExtension)
{
    // The two images differ in length, so the comparison tells which file was opened. "firmware"
    // exists under just that name and is taken as typed; "font" does not exist, so the load falls
    // back to "font.auc".
    const auto withoutExtension = knownImage(200);
    const auto withExtension = knownImage(300);
    fileWith(withoutExtension, "firmware");
    fileWith(withExtension, "font.auc");
    load(folder.path("firmware"));
    EXPECT_EQ(image(), withoutExtension);
    load(folder.path("font"));
    EXPECT_EQ(image(), withExtension);
}

// One way for a load or a save to fail, with the message it must produce. The description doubles
// as the name of the test case.
struct FileFailure {
    const char* what;
    bool saving;
    std::optional<FaultyFileAccess::Injection> fault; // without one the file to load is missing
    bool titled;                                      // the titled box rather than the plain one
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the description instead of the raw
// bytes of the struct. It has to stay in the same namespace as the struct.
void PrintTo(const FileFailure& failure, std::ostream* out)
{
    *out << failure.what;
}

class FileFailures : public MainWindowTest, public testing::WithParamInterface<FileFailure> {};

// Loads a good image, provokes one failure through the real buttons, then checks that the message
// came and that the image, the window and the file on disk are as they were.
TEST_P(FileFailures, AreToldInTheirOwnBoxAndChangeNothing)
{
    const FileFailure& failure = GetParam();
    const auto original = knownImage(300);
    const std::string path = fileWith(original);
    load(path);
    leaveReadOnlyMode();
    const WindowState before = windowState();
    // Added after the first load, which has to succeed to give the test an image and a window
    // state to compare with.
    if (failure.fault)
        files.add(*failure.fault);

    ShownMessage shown;
    // With an injected fault the chosen file is the existing one, so a save also meets the
    // question about replacing it. Without a fault the name must not exist, since its absence is
    // the failure.
    const std::string target = failure.fault ? path : folder.path("none.bin");
    answers.then(chooseFile(q(target)));
    if (failure.saving && failure.fault)
        answers.then(pressButton(QMessageBox::Yes)); // replace the file
    answers.then(pressOk(shown));
    QTest::mouseClick(failure.saving ? ui().saveAsButton : ui().loadButton, Qt::LeftButton);

    expectFileMessage(shown, failure.text, failure.titled);
    EXPECT_EQ(image(), original);
    expectWindowAsBefore(before);
    // For the failing saves this is the very file that was to be replaced, so its old contents
    // must survive both a failed creation and a failed write.
    EXPECT_EQ(readFile(path), original);
}

using Operation = FaultyFileAccess::Operation;
using Fault = FaultyFileAccess::Fault;
INSTANTIATE_TEST_SUITE_P(
    LoadAndSaveAs, FileFailures,
    testing::Values(
        FileFailure{"a missing file", false, std::nullopt, false, "Błąd otwarcia pliku!"},
        FileFailure{"a failing read", false, {{Operation::Read, Fault::Fail, 0}}, true, "Błąd odczytu"},
        FileFailure{
            "no memory for the image", false, {{Operation::Allocate, Fault::Fail, 0}}, false, "Za mało pamięci"},
        FileFailure{
            "a file that cannot be made", true, {{Operation::Create, Fault::Fail, 0}}, false, "Błąd otwarcia pliku!"},
        FileFailure{"a failing write", true, {{Operation::Write, Fault::Fail, 0}}, false, "Błąd zapisu"}),
    [](const auto& testCase) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the spaces
        // go: "a missing file" becomes "amissingfile". Descriptions must stay distinct after that
        // and hold no other punctuation.
        std::string name = testCase.param.what;
        std::erase(name, ' ');
        return name;
    });

TEST_F(MainWindowTest, CancelledDialogsChangeNothing)
{
    answers.then(cancel());
    QTest::mouseClick(ui().loadButton, Qt::LeftButton);
    EXPECT_FALSE(grid().isEnabled());
    EXPECT_EQ(form->editor().image().data, nullptr);

    answers.then(cancel());
    QTest::mouseClick(ui().saveAsButton, Qt::LeftButton);
    // Nothing has been put into the folder in this test, so any entry would come from the
    // cancelled save.
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(MainWindowTest, SaveAsWritesAByteIdenticalCopy)
{
    const auto original = knownImage(1000);
    load(fileWith(original));
    saveAs(folder.path("copy.auc"));
    EXPECT_EQ(readFile(folder.path("copy.auc")), original);

    // A name without an extension gets the default one.
    saveAs(folder.path("second"));
    EXPECT_EQ(readFile(folder.path("second.auc")), original);
}

TEST_F(MainWindowTest, SaveAsAsksBeforeReplacingAFileAndThenReplacesIt)
{
    const auto original = knownImage(200);
    load(fileWith(original));
    // The old file is longer than the new contents, 5000 bytes against 200, so a save that
    // overwrote just the beginning would leave a tail of 0xEE and fail the comparison.
    const std::string target = fileWith(std::vector<std::uint8_t>(5000, 0xEE), "old.auc");

    answers.then(chooseFile(q(target))).then(pressButton(QMessageBox::Yes));
    QTest::mouseClick(ui().saveAsButton, Qt::LeftButton);
    EXPECT_EQ(readFile(target), original);
}

TEST_F(MainWindowTest, SaveAsBeforeAnyLoadWritesAnEmptyFile)
{
    saveAs(folder.path("empty.auc"));
    // Checked on its own, because empty contents alone would not show that a file was made.
    ASSERT_TRUE(std::filesystem::exists(folder.path("empty.auc")));
    EXPECT_TRUE(readFile(folder.path("empty.auc")).empty());
}

// A view at 0x100 of a zero-filled image, with read only mode off.
class PixelEditing : public MainWindowTest {
protected:
    // The order counts: the load sets the range of the offset box, here up to 0x200 - 120 = 0x188,
    // so 0x100 is reachable only afterwards. The load also ticks read only mode, so that is left
    // after it.
    void SetUp() override
    {
        load(fileWith(std::vector<std::uint8_t>(0x200)));
        ui().offsetBox->requestPosition(0x100);
        leaveReadOnlyMode();
        blank = image();
    }

    // The image as it was but with bit 2 of byte 0x10A set, which column 20 of
    // row 3 shows.
    std::vector<std::uint8_t> flipped() const
    {
        auto bytes = blank;
        // Row 3 starts at 0x100 + 2 * 4 = 0x108, and its third byte has columns 15 to 22. Column
        // 20 is the sixth of these, bit 7 - 5 = 2, hence the value 0x04.
        bytes[0x10A] = 0x04;
        return bytes;
    }

    std::vector<std::uint8_t> blank;
};

TEST_F(PixelEditing, AClickFlipsTheBitBehindTheCellAndShowsIt)
{
    press(20, 3);
    EXPECT_EQ(image(), flipped());
    EXPECT_EQ(grid().cellText(3, 3), "04");
    EXPECT_EQ(grid().cellText(20, 3), "1");
    EXPECT_EQ(shownAt(onScreen(), 20, 3), QColor(Qt::white));

    // The second press on the same cell must clear the bit again, which tells a flip from a plain
    // set.
    press(20, 3);
    EXPECT_EQ(image(), blank);
    EXPECT_EQ(shownAt(onScreen(), 20, 3), QColor(Qt::black));
}

TEST_F(PixelEditing, ClicksThatAreNoEditChangeNeitherCellsNorImage)
{
    struct Click {
        const char* what;
        int col, row;
        Qt::MouseButton button;
        bool readOnly;
    };
    const Click clicks[] = {
        {"in read only mode", 20, 3, Qt::LeftButton, true},
        {"with the right button", 20, 3, Qt::RightButton, false},
        {"with the middle button", 20, 3, Qt::MiddleButton, false},
        {"on the spacer", 5, 3, Qt::LeftButton, false},
        {"on a separator", 14, 3, Qt::LeftButton, false},
        {"on a hexadecimal cell", 2, 3, Qt::LeftButton, false},
    };
    for (const auto& click : clicks) {
        // Set anew for each click, so that the read only mode of the first case does not hide an
        // edit in the later ones. The texts are taken after this and before the press.
        ui().readOnlyBox->setChecked(click.readOnly);
        const auto texts = dataTexts();
        press(click.col, click.row, click.button);
        EXPECT_EQ(image(), blank) << click.what;
        EXPECT_EQ(dataTexts(), texts) << click.what;
    }
}

TEST_F(PixelEditing, PressesOutsideTheDataCellsFlipTheCurrentCellAgain)
{
    press(20, 3);
    const QRect lastCell = grid().cellRect(40, 30);
    // A header cell, a cell in the offset column and a point beyond the last cell. None of them
    // becomes the current cell, so each press acts on column 20 of row 3 once more.
    const QPoint presses[] = {centreOf(20, 0), centreOf(0, 7), lastCell.bottomRight() + QPoint(8, 4)};
    bool set = true;
    for (const QPoint& point : presses) {
        QTest::mouseClick(cells(), Qt::LeftButton, {}, point);
        // The bit is set before the loop, so the three presses leave it clear, set and clear in
        // turn.
        set = !set;
        EXPECT_EQ(image(), set ? flipped() : blank) << point.x() << "," << point.y();
        EXPECT_EQ(grid().currentCol(), 20);
        EXPECT_EQ(grid().currentRow(), 3);
    }
}

TEST_F(PixelEditing, ADoubleClickLeavesTheByteAsItWas)
{
    // Sent to the window rather than to the cells, so that Qt delivers the clicks as it does real
    // input; the point is therefore mapped to the form. The byte ends unchanged, as it does after
    // an even number of flips.
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, cells()->mapTo(form.get(), centreOf(20, 3)));
    EXPECT_EQ(image(), blank);
    EXPECT_EQ(grid().cellText(20, 3), "0");
}

TEST_F(PixelEditing, DraggingFlipsOnlyTheCellWhereThePressBegan)
{
    // The current cell follows the pointer to column 25 of row 5, yet the cells passed on the way
    // keep their bits, because the flip belongs to the press.
    QTest::mousePress(cells(), Qt::LeftButton, {}, centreOf(20, 3));
    QTest::mouseMove(cells(), centreOf(22, 3));
    QTest::mouseMove(cells(), centreOf(25, 5));
    QTest::mouseRelease(cells(), Qt::LeftButton, {}, centreOf(25, 5));
    EXPECT_EQ(image(), flipped());
    EXPECT_EQ(grid().currentCol(), 25);
    EXPECT_EQ(grid().currentRow(), 5);
}

TEST_F(PixelEditing, AnEditReachesTheDiskThroughSaveAs)
{
    press(20, 3);
    saveAs(folder.path("edited.auc"));
    EXPECT_EQ(readFile(folder.path("edited.auc")), flipped());
}

TEST_F(PixelEditing, AReloadTurnsReadOnlyModeBackOn)
{
    // The second file is as long and as empty as the first, so `blank` still describes the image
    // after the reload.
    load(fileWith(std::vector<std::uint8_t>(0x200), "again.bin"));
    EXPECT_TRUE(ui().readOnlyBox->isChecked());
    press(20, 3);
    EXPECT_EQ(image(), blank);
}

TEST_F(MainWindowTest, ShortFilesHaveNoPixelsBehindTheirEnd)
{
    load(fileWith(std::vector<std::uint8_t>(10)));
    leaveReadOnlyMode();
    press(20, 3); // byte 10 does not exist
    press(20, 12);
    EXPECT_EQ(image(), std::vector<std::uint8_t>(10));
    // Row 3 starts at byte 8 and column 31 is the lowest bit of its second byte, so this press
    // sets 0x01 in byte 9, the last of the file.
    press(31, 3); // byte 9 does
    EXPECT_EQ(image()[9], 0x01);
}

// White is a set bit; a cell with no byte behind it must not look like one.
TEST_F(MainWindowTest, ShortFilesShowTheFaceColourBehindTheirEnd)
{
    load(fileWith(std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0xFF, 0x00}));
    const QColor face = grid().palette().color(QPalette::Active, QPalette::Button);
    // If the face colour were white or black, the comparisons below could not tell a missing byte
    // from a real bit, so the test stops here.
    ASSERT_NE(face, QColor(Qt::white));
    ASSERT_NE(face, QColor(Qt::black));
    const QImage shot = onScreen();
    EXPECT_EQ(shownAt(shot, 6, 1), QColor(Qt::white));  // byte 3
    EXPECT_EQ(shownAt(shot, 33, 1), QColor(Qt::black)); // byte 0
    EXPECT_EQ(shownAt(shot, 33, 2), QColor(Qt::black)); // byte 4
    for (const auto& [col, row] : {std::pair{31, 2}, std::pair{6, 2}, std::pair{20, 3}, std::pair{40, 30}})
        EXPECT_EQ(shownAt(shot, col, row), face) << col << "," << row;

    QTest::mouseClick(ui().pixelModeBox, Qt::LeftButton);
    const QColor base = grid().palette().color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(shownAt(onScreen(), 20, 3), base) << "in digits mode";
}

TEST_F(MainWindowTest, TheBlackAndWhiteBoxSwitchesBetweenSquaresAndDigits)
{
    load(fileWith(knownImage(1000)));
    // The box changes how cells are painted and not what they hold, so these texts must stay equal
    // in both modes.
    const auto texts = dataTexts();
    const QColor base = grid().palette().color(QPalette::Active, QPalette::Base);
    // Column 6 of row 1 holds a 0, column 7 a 1.
    const auto looks = [&] {
        const QImage shot = onScreen();
        return std::pair{shownAt(shot, 6, 1, true), shownAt(shot, 7, 1, true)};
    };

    QTest::mouseClick(ui().pixelModeBox, Qt::LeftButton);
    EXPECT_FALSE(ui().pixelModeBox->isChecked());
    EXPECT_EQ(looks(), std::pair(base, base));
    EXPECT_EQ(dataTexts(), texts);

    QTest::mouseClick(ui().pixelModeBox, Qt::LeftButton);
    EXPECT_EQ(looks(), std::pair(QColor(Qt::black), QColor(Qt::white)));
    EXPECT_EQ(dataTexts(), texts);
}

TEST_F(MainWindowTest, BeforeTheFirstLoadNothingIsPaintedBlackOrWhite)
{
    const QImage shot = form->grab().toImage();
    const QColor base = grid().palette().color(QPalette::Active, QPalette::Base);
    // Pixel mode is on from the start, but without an image these cells keep the base colour
    // instead of showing as clear bits.
    for (int col : {6, 20, 40})
        EXPECT_EQ(shownAt(shot, col, 5), base) << col;
}

TEST_F(MainWindowTest, AFailingHandlerIsReportedAndTheProgramGoesOn)
{
    load(fileWith(std::vector<std::uint8_t>(0x200)));
    leaveReadOnlyMode();
    // An edited favourites text chooses none, whose empty entry is no number.
    QLineEdit* edit = ui().favouritesBox->lineEdit();
    edit->setFocus();

    ShownMessage shown;
    answers.then(pressOk(shown));
    // The key changes the text of the editable box, its handler fails on the conversion, and the
    // error box is answered from the queue filled above.
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(shown.text, "'0x' is not a valid integer value.");
    EXPECT_EQ(shown.title, Title);
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.buttons, 1);
    EXPECT_EQ(shown.modality, Qt::ApplicationModal);
    EXPECT_EQ(ui().offsetBox->position(), 0);
    activateAgain();

    press(24, 3);
    // Row 3 starts at byte 8 because the failed choice left the offset at 0. Column 24 is the
    // highest bit of the second byte, so byte 9 becomes 0x80, and the window still takes edits
    // after the error.
    EXPECT_EQ(image()[9], 0x80);
    EXPECT_EQ(grid().cellText(24, 3), "1");
}

} // namespace
