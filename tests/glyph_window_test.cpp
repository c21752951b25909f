// The glyph window over the real main window: Ctrl+G, clicks on its pixels,
// its offset in step with the main window's, its layout field, its export and
// import.
#include "app/glyph_picture.h"
#include "app/glyph_window.h"
#include "base/conversions.h"
#include "glyphs/bdf_writer.h"
#include "glyphs/c_header_writer.h"
#include "tests/support/document_recorder.h"
#include "tests/support/font_images.h"
#include "tests/support/font_writer.h"
#include "tests/support/glyph_window_fixture.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_fonts.h"
#include "tests/support/wheel_turn.h"
#include "view/grid_layout.h"
#include "widgets/frame_styles.h"
#include "widgets/glyph_preview_widget.h"
#include "widgets/glyph_table_widget.h"
#include "widgets/overview_strip.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

TEST_F(GlyphWindowTest, CtrlGShowsItEscapeAndItsCloseButtonHideItAndItKeepsItsSettings)
{
    load(fileWith(patternBytes(0x400)));
    // Nothing of it is made before it is asked for.
    EXPECT_TRUE(form->findChildren<GlyphWindow*>().empty());
    const std::function<void()> hides[] = {
        [&] { QTest::keyClick(&table(), Qt::Key_Escape); },
        [&] { glyphs().close(); },
    };
    for (const auto& hide : hides) {
        openGlyphs();
        enterLayout(preset(1));
        zoomBox().setValue(7);
        glyphs().resize(500, 400);
        hide();
        EXPECT_FALSE(glyphs().isVisible());
        openGlyphs();
        EXPECT_EQ(layoutBox().currentText(), preset(1));
        EXPECT_EQ(table().table().zoom, 7);
        EXPECT_EQ(glyphs().size(), QSize(500, 400));
        // Ctrl+G again brings it forward; it stays one window.
        openGlyphs();
        EXPECT_EQ(form->findChildren<GlyphWindow*>().size(), 1);
        QTest::keyClick(&table(), Qt::Key_Escape);
    }
}

// Each layout's pixel names its byte and bit; both views show the flip.
TEST_F(GlyphWindowTest, AClickFlipsTheBitBehindThePixelAndBothViewsShowIt)
{
    const struct {
        QString layout;
        std::int64_t glyph;
        int x, y;
        std::size_t index;
        int bit;
    } cases[] = {
        {preset(0), 0, 0, 0, 3, 7},  // the main grid's: the word's highest bit
        {preset(1), 1, 0, 2, 10, 7}, // 8 × 8 rows
        {preset(2), 2, 7, 3, 35, 0}, // 8 × 16 rows
        {preset(3), 0, 9, 1, 3, 6},  // 16 × 16 rows
        {preset(4), 1, 3, 1, 11, 1}, // 8 × 8 pages, LSB top
        {preset(5), 2, 4, 6, 14, 6}, // 5 × 7 pages
    };
    openOn(std::vector<std::uint8_t>(0x400));
    leaveReadOnlyMode();
    for (const auto& each : cases) {
        enterLayout(each.layout);
        const auto before = image();
        click(each.glyph, each.x, each.y);
        auto flipped = before;
        flipped[each.index] ^= static_cast<std::uint8_t>(1 << each.bit);
        ASSERT_EQ(image(), flipped) << each.layout.toStdString();
        EXPECT_EQ(shownPixel(each.glyph, each.x, each.y), QColor(Qt::white)) << each.layout.toStdString();
        const int row = static_cast<int>(each.index / 4) + 1;
        EXPECT_EQ(grid().cellText(1 + static_cast<int>(each.index % 4), row), q(hexText(flipped[each.index], 2)));
        EXPECT_EQ(shownAt(onScreen(), GridLayout::bitColumn(3 - static_cast<int>(each.index % 4), each.bit), row),
                  QColor(Qt::white));
        click(each.glyph, each.x, each.y);
        EXPECT_EQ(image(), before);
        EXPECT_EQ(shownPixel(each.glyph, each.x, each.y), QColor(Qt::black));
    }
}

TEST_F(GlyphWindowTest, AFlipInTheMainGridRepaintsTheGlyph)
{
    openOn(std::vector<std::uint8_t>(0x400));
    leaveReadOnlyMode();
    // Column 20 of row 3 is bit 2 of byte 10: pixel 5 of row 2 of glyph 1.
    press(20, 3);
    EXPECT_EQ(shownPixel(1, 5, 2), QColor(Qt::white));
}

// A smaller image loaded at the same offset: the glyphs past its end show
// nothing of the image before.
TEST_F(GlyphWindowTest, ALoadOfASmallerImageClearsWhatLiesPastItsEnd)
{
    openOn(std::vector<std::uint8_t>(0x4000, 0xFF));
    const std::int64_t lastRow = (table().table().wholeRows() - 1) * table().table().columns();
    ASSERT_EQ(shownPixel(lastRow, 0, 0), QColor(Qt::white));
    load(fileWith(std::vector<std::uint8_t>(16, 0xFF), "small.bin"));
    EXPECT_EQ(shownPixel(1, 0, 0), QColor(Qt::white));
    EXPECT_EQ(shownPixel(2, 0, 0), table().palette().color(QPalette::Window));
    EXPECT_EQ(shownPixel(lastRow, 0, 0), table().palette().color(QPalette::Window));
}

// The glyph window has the main window's keys for undo, redo and the marks,
// and what they do shows in both views.
TEST_F(GlyphWindowTest, UndoRedoAndTheMarksHaveTheirKeysThere)
{
    openOn(std::vector<std::uint8_t>(0x400));
    leaveReadOnlyMode();
    click(1, 0, 2); // bit 7 of byte 10
    auto flipped = std::vector<std::uint8_t>(0x400);
    flipped[10] = 0x80;
    ASSERT_EQ(image(), flipped);
    QTest::keySequence(&glyphs(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_TRUE(form->editor().showsChanges());
    EXPECT_NE(shownPixel(1, 0, 2), QColor(Qt::white)); // tinted
    QTest::keySequence(&glyphs(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(image(), std::vector<std::uint8_t>(0x400));
    EXPECT_EQ(shownPixel(1, 0, 2), QColor(Qt::black));
    EXPECT_EQ(grid().cellText(3, 3), "00");
    QTest::keySequence(&glyphs(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(image(), flipped);
    QTest::keySequence(&glyphs(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_FALSE(form->editor().showsChanges());
    EXPECT_EQ(shownPixel(1, 0, 2), QColor(Qt::white));
}

// The main window's keys for Load and Save As work there too, wherever the
// focus is, through the main window's own dialogs.
TEST_F(GlyphWindowTest, LoadAndSaveAsHaveTheirKeysThere)
{
    openOn(patternBytes(0x400));
    const std::function<QWidget*()> focused[] = {
        [&] { return &table(); },
        [&] { return &zoomBox(); },
        [&] { return &layoutBox(); },
    };
    unsigned seed = 1;
    for (const auto& control : focused) {
        const std::string what = control()->objectName().toStdString();
        focusInGlyphs(*control());
        const auto bytes = patternBytes(0x200, ++seed);
        answers.then(fileDialog("Open file ...", chooseFile(q(fileWith(bytes, std::to_string(seed) + ".bin")))));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Open);
        EXPECT_EQ(image(), bytes) << what;

        focusInGlyphs(*control());
        const std::string target = folder.path(what + ".auc");
        answers.then(fileDialog("Save file ...", chooseFile(q(target))));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        EXPECT_EQ(readFile(target), bytes) << what;
    }
}

// Ctrl+F, F3 and Shift+F3 reach the one find window, the main window's, from
// there too; Esc gives the focus back to the glyph window's control that had
// it, and F3 and Shift+F3 leave it there.
TEST_F(GlyphWindowTest, FindHasItsKeysThere)
{
    std::vector<std::uint8_t> bytes(0x1000);
    for (const std::size_t at : {0x100, 0x300}) {
        bytes[at] = 0xA5;
        bytes[at + 1] = 0x5A;
    }
    openOn(bytes);
    focusInGlyphs(zoomBox());
    QWidget* const focused = QApplication::focusWidget();
    QTest::keySequence(focused, QKeySequence::Find);
    auto* bar = childNamed<QWidget>(*form, "findBar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == bar; }));
    auto* field = childNamed<QLineEdit>(*bar, "findField");
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, "A5 5A");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &glyphs(); }));
    EXPECT_EQ(QApplication::focusWidget(), focused);

    const struct {
        QKeySequence keys;
        std::int64_t offset;
    } steps[] = {
        {QKeySequence(Qt::Key_F3), 0x100},
        {QKeySequence(Qt::Key_F3), 0x300},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), 0x100},
    };
    for (const auto& step : steps) {
        QTest::keySequence(QApplication::focusWidget(), step.keys);
        EXPECT_EQ(form->editor().offset(), step.offset) << step.keys.toString().toStdString();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }
}

// An undo in the glyph window shows the byte it changed in the table, which
// moves by its own rows to show it, as the main window moves by its own.
TEST_F(GlyphWindowTest, AnUndoThereShowsTheChangeInTheTableByWholeRows)
{
    openOn(std::vector<std::uint8_t>(0x4000));
    leaveReadOnlyMode();
    click(1, 0, 2); // bit 7 of byte 10
    const std::int64_t rowBytes = table().table().rowBytes();
    const std::int64_t far = 0x3000;
    scrollBar().setValue(static_cast<int>(far));
    ASSERT_EQ(form->editor().offset(), far);
    QTest::keySequence(&glyphs(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(image(), std::vector<std::uint8_t>(0x4000));
    const std::int64_t offset = form->editor().offset();
    EXPECT_LE(offset, 10);
    EXPECT_GT(offset + rowBytes, 10);
    EXPECT_EQ((far - offset) % rowBytes, 0) << "the table keeps its glyphs whole";
}

// Each input of either window goes down through the document once, and both
// views follow what the document then tells them.
TEST_F(GlyphWindowTest, EveryInputGoesThroughTheDocumentOnceAndBothViewsFollow)
{
    openOn(std::vector<std::uint8_t>(0x1000));
    leaveReadOnlyMode();
    DocumentRecorder recorder(form->editor());
    const std::string other = fileWith(patternBytes(0x800), "other.bin");
    struct Case {
        const char* input;
        std::function<void()> act;
        std::function<DocumentRecorder::Heard()> heard;
    };
    const auto at = [this](const char* event) {
        return std::string(event) + "@" + std::to_string(form->editor().offset());
    };
    const Case cases[] = {
        {"a wheel notch over the grid", [&] { turnWheel(cells(), centreOf(10, 10), -120); },
         [&] { return DocumentRecorder::Heard{at("offset")}; }},
        {"a wheel notch over the table", [&] { turnWheel(&table(), pixelOf(0, 0, 0), -120); },
         [&] { return DocumentRecorder::Heard{at("offset")}; }},
        {"a click on a pixel of the grid", [&] { press(20, 3); },
         [&] {
             const std::size_t byte = static_cast<std::size_t>(form->editor().offset()) + 10;
             return DocumentRecorder::Heard{
                 at(("bytes " + std::to_string(byte) + "-" + std::to_string(byte + 1)).c_str()), at("history")};
         }},
        {"a click on a pixel of the table", [&] { click(1, 0, 2); },
         [&] {
             const std::size_t byte = static_cast<std::size_t>(form->editor().offset()) + 10;
             return DocumentRecorder::Heard{
                 at(("bytes " + std::to_string(byte) + "-" + std::to_string(byte + 1)).c_str()), at("history")};
         }},
        {"a load", [&] { load(other); },
         [&] {
             return DocumentRecorder::Heard{at("image"), at("readOnly"), at("history")};
         }},
    };
    for (const Case& c : cases) {
        recorder.heard.clear();
        c.act();
        EXPECT_EQ(recorder.heard, c.heard()) << c.input;
        expectViewFrom(form->editor().offset());
        EXPECT_EQ(scrollBar().value(), form->editor().offset()) << c.input;
        const auto bit = table().bitAt(pixelOf(1, 0, 2));
        ASSERT_TRUE(bit) << c.input;
        EXPECT_EQ(bit->index, static_cast<std::size_t>(form->editor().offset()) + 10) << c.input;
        EXPECT_EQ(shownPixel(1, 0, 2), (image()[bit->index] & 0x80) != 0 ? QColor(Qt::white) : QColor(Qt::black))
            << c.input;
    }
}

// A refused click says why, in a line of the window that was there before,
// until read only mode goes off.
TEST_F(GlyphWindowTest, ReadOnlyModeRefusesClicksAndImports)
{
    openOn(patternBytes(0x400));
    const auto before = image();
    const QColor shown = shownPixel(1, 3, 3);
    const QRect tableAt = table().geometry();
    EXPECT_EQ(readOnlyNote(), "");
    click(1, 3, 3);
    EXPECT_EQ(image(), before);
    EXPECT_EQ(shownPixel(1, 3, 3), shown);
    EXPECT_EQ(readOnlyNote(), "Read only mode is on: turn it off in the main window to flip pixels.");
    QCoreApplication::processEvents();
    EXPECT_EQ(table().geometry(), tableAt);

    ShownMessage message;
    answers.then(pressOk(message));
    QTest::mouseClick(childNamed<QPushButton>(glyphs(), "importButton"), Qt::LeftButton);
    EXPECT_EQ(message.text, "Read only mode is on: turn it off to import glyphs.");
    EXPECT_EQ(image(), before);

    leaveReadOnlyMode();
    EXPECT_EQ(readOnlyNote(), "");
    click(1, 3, 3);
    EXPECT_NE(image(), before);
    EXPECT_EQ(readOnlyNote(), "");
}

// Moves in either window move the other's offset, through the editor.
TEST_F(GlyphWindowTest, TheOffsetsFollowEachOtherBothWays)
{
    openOn(patternBytes(0x4000));
    const std::int64_t row = table().table().rowBytes();
    const std::int64_t page = table().table().wholeRows() * row;
    ASSERT_GT(row, 8);
    const struct {
        const char* what;
        std::function<void()> move;
        std::int64_t offset;
    } moves[] = {
        {"a notch toward the user over the table", [&] { turnWheel(&table(), QPointF(50, 50), -120); }, row},
        {"Page Down", [&] { QTest::keyClick(&table(), Qt::Key_PageDown); }, row + page},
        {"a notch away from the user over the scroll bar", [&] { turnWheel(&scrollBar(), QPointF(5, 50), 120); }, page},
        {"Page Up with the focus elsewhere", [&] { QTest::keyClick(&zoomBox(), Qt::Key_PageUp); }, 0},
        {"the scroll bar, by whole glyphs", [&] { scrollBar().setValue(0x123); }, 0x120},
        {"the main window's offset box", [&] { ui().offsetBox->requestPosition(0x200); }, 0x200},
        {"a notch over the main grid", [&] { turnWheel(cells(), QPointF(50, 50), -120); }, 0x208},
        {"a notch up at the start",
         [&] {
             scrollBar().setValue(0);
             turnWheel(&table(), QPointF(50, 50), 120);
         },
         0},
    };
    for (const auto& each : moves) {
        each.move();
        EXPECT_EQ(ui().offsetBox->position(), each.offset) << each.what;
        EXPECT_EQ(scrollBar().value(), each.offset) << each.what;
        // The table's first glyph starts at the offset, and the first and
        // the last row show their bytes, whether painted or moved.
        const auto bit = table().bitAt(pixelOf(0, 0, 0));
        ASSERT_TRUE(bit) << each.what;
        EXPECT_EQ(bit->index, static_cast<std::size_t>(each.offset)) << each.what;
        const std::int64_t lastRow = (table().table().wholeRows() - 1) * table().table().columns();
        for (const std::int64_t glyph : {std::int64_t{0}, lastRow + 1})
            for (int y = 0; y < 8; ++y) {
                const std::size_t index = static_cast<std::size_t>(each.offset + glyph * 8 + y);
                EXPECT_EQ(shownPixel(glyph, 0, y), QColor(image()[index] & 0x80 ? Qt::white : Qt::black))
                    << each.what << ", glyph " << glyph << ", row " << y;
            }
    }
    EXPECT_EQ(scrollBar().maximum(), 0x4000 - 120);
}

// A step of the scroll bar is a table row and a page the rows shown whole,
// as for the wheel and the Page keys, whatever changed the table.
// A search's match is framed in the table too, round the pixels of its bytes,
// until the view moves, by whole table rows as much as otherwise.
TEST_F(GlyphWindowTest, TheMatchsPixelsAreFramedUntilTheViewMoves)
{
    std::vector<std::uint8_t> bytes(0x400);
    openOn(bytes);
    // Rows 0 and 1 of the first glyph of the table's second row, in 8 × 8 rows.
    const auto tableRow = static_cast<std::size_t>(table().table().rowBytes());
    const int columns = table().table().columns();
    bytes[tableRow] = 0xFF;
    bytes[tableRow + 1] = 0xFF;
    load(fileWith(bytes, "found.bin"));
    ui().offsetBox->requestPosition(static_cast<double>(tableRow));
    activateAgain();
    QTest::keySequence(form.get(), QKeySequence::Find);
    auto* field = childNamed<QLineEdit>(*childNamed<QWidget>(*form, "findBar"), "findField");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
    QTest::keyClicks(field, "FF FF");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(form->editor().found(), (FoundBytes{tableRow, tableRow + 2})) << "found at the offset";
    const int zoom = table().table().zoom;
    ASSERT_GE(zoom, 3);
    // The screen at `within` pixel (x, y) of glyph `glyph`, as painted so far.
    const auto shownAt = [&](std::int64_t glyph, int x, int y, QPoint within) {
        const GlyphTable& shown = table().table();
        const QPoint at =
            table().mapTo(&glyphs(), QPoint(shown.glyphX(glyph) + x * zoom, shown.glyphY(glyph) + y * zoom) + within);
        return glyphs().screen()->grabWindow(glyphs().winId(), at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
    };
    const QColor frame = QColor::fromRgb(FoundFrameColour);
    const int last = zoom - 1;
    const struct {
        int x, y;
        QPoint within;
        QColor colour;
    } cases[] = {
        {3, 0, {1, 0}, frame},     {3, 0, {1, 1}, Qt::white}, {3, 0, {1, last}, Qt::white}, // the run's top, inside
        {3, 1, {1, last}, frame},  {3, 1, {1, 1}, Qt::white},                               // its bottom
        {0, 0, {0, 1}, frame},     {1, 0, {0, 1}, Qt::white}, {7, 1, {last, 1}, frame},     // its sides
        {3, 2, {1, 0}, Qt::black},                                                          // beyond it
    };
    for (const auto& each : cases)
        EXPECT_EQ(shownAt(0, each.x, each.y, each.within), each.colour)
            << each.x << "," << each.y << " at " << each.within.x() << "," << each.within.y();
    // A table row down: what was painted moves with it, the frame no more.
    ui().offsetBox->requestPosition(0);
    for (const auto& each : cases)
        EXPECT_EQ(shownAt(columns, each.x, each.y, each.within), each.colour == frame ? QColor(Qt::white) : each.colour)
            << each.x << "," << each.y << " at " << each.within.x() << "," << each.within.y();
}

TEST_F(GlyphWindowTest, TheScrollBarsStepsFollowTheTable)
{
    openOn(patternBytes(0x4000));
    const int height = glyphs().height();
    std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a layout", [&] { enterLayout(preset(2)); }},
        {"a zoom", [&] { zoomBox().setValue(3); }},
    };
    // One pixel at a time, the table's last row comes wholly into view.
    for (int more = 1; more <= table().table().rowPitch(); ++more)
        changes.emplace_back("a height " + std::to_string(more) + " pixels more",
                             [&, more] { glyphs().resize(glyphs().width(), height + more); });
    for (const auto& [what, change] : changes) {
        change();
        QCoreApplication::processEvents();
        const GlyphTable& shown = table().table();
        EXPECT_EQ(scrollBar().singleStep(), shown.rowBytes()) << what;
        EXPECT_EQ(scrollBar().pageStep(), shown.wholeRows() * shown.rowBytes()) << what;
    }
}

TEST_F(GlyphWindowTest, CtrlWheelAndTheZoomBoxZoomFromOneToThirtyTwo)
{
    openOn(patternBytes(0x400));
    QWidget* window = table().window();
    const QPointF middle = QRectF(table().rect()).center();
    const auto ctrlNotch = [&](int delta) {
        QWheelEvent event(table().mapTo(window, middle), window->mapToGlobal(table().mapTo(window, middle)), {},
                          {0, delta}, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(window->windowHandle(), &event);
    };
    ctrlNotch(120);
    EXPECT_EQ(table().table().zoom, 5);
    EXPECT_EQ(zoomBox().value(), 5);
    zoomBox().setValue(40);
    EXPECT_EQ(table().table().zoom, 32);
    zoomBox().setValue(1);
    ctrlNotch(-120);
    EXPECT_EQ(table().table().zoom, 1);
    EXPECT_EQ(ui().offsetBox->position(), 0);
    // As many columns as fit.
    EXPECT_EQ(table().table().columns(), (table().width() - table().table().addressWidth + 1) / 9);
}

// The field's list names each preset beside its text; a choice there puts
// the text alone into the field and shows its layout.
TEST_F(GlyphWindowTest, ThePresetsShowTheirLayoutsAndABadTextKeepsTheLastGoodOne)
{
    const struct {
        const char* name;
        int width, height;
        bool pages, msbFirst;
        std::int64_t stride, next;
    } presets[] = {
        {"The main grid's 32×30 words", 32, 30, false, true, 4, 120},
        {"8×8 rows, MSB first", 8, 8, false, true, 1, 8},
        {"8×16 rows, MSB first", 8, 16, false, true, 1, 16},
        {"16×16 rows, MSB first", 16, 16, false, true, 2, 32},
        {"8×8 pages, LSB top", 8, 8, true, false, 8, 8},
        {"5×7 pages, LSB top", 5, 7, true, false, 5, 5},
    };
    openOn(patternBytes(0x400), preset(0));
    ASSERT_EQ(static_cast<std::size_t>(layoutBox().count()), std::size(presets));
    EXPECT_EQ(table().table().layout, GlyphLayout{}); // the main grid's
    // The list shows its items whole, beyond a narrow window's field.
    glyphs().resize(400, glyphs().height());
    layoutBox().showPopup();
    QAbstractItemView* list = layoutBox().view();
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
    EXPECT_LT(layoutBox().width(), list->sizeHintForColumn(0));
    layoutBox().hidePopup();
    for (int index = 0; index < layoutBox().count(); ++index) {
        const auto& wanted = presets[index];
        EXPECT_EQ(layoutBox().view()->model()->index(index, 0).data().toString(),
                  QString::fromUtf8(wanted.name) + QStringLiteral(" — ") + preset(index));
        // From another layout, typed and not confirmed.
        layoutBox().setEditText(QStringLiteral("width=6,height=8"));
        choosePreset(index);
        EXPECT_EQ(layoutBox().currentText(), preset(index));
        const GlyphLayout& shown = table().table().layout;
        EXPECT_EQ(layoutError(), "");
        EXPECT_EQ(shown.width, wanted.width) << index;
        EXPECT_EQ(shown.height, wanted.height) << index;
        EXPECT_EQ(shown.pages, wanted.pages) << index;
        EXPECT_EQ(shown.msbFirst, wanted.msbFirst) << index;
        if (!wanted.pages) {
            EXPECT_EQ(shown.unitBits, wanted.width == 32 ? 32 : 8) << index;
        }
        EXPECT_EQ(shown.stride, wanted.stride) << index;
        EXPECT_EQ(shown.next, wanted.next) << index;
    }
    const GlyphLayout good = table().table().layout;
    QTest::keyClicks(layoutBox().lineEdit(), ",unit=12");
    QTest::keyClick(layoutBox().lineEdit(), Qt::Key_Return);
    EXPECT_EQ(layoutError(), "'unit=12': the unit is 8, 16 or 32 bits.");
    EXPECT_EQ(table().table().layout, good);
    enterLayout(QStringLiteral("width=6,height=8,unit=8"));
    EXPECT_EQ(layoutError(), "");
    EXPECT_EQ(table().table().layout.width, 6);
}

// A typed layout takes effect only when it is confirmed: the texts on the way
// to it are layouts of their own (width=8,height=8 of width=8,height=8,unit=12),
// and the table keeps the one in force meanwhile, as does the error line.
TEST_F(GlyphWindowTest, ATypedLayoutTakesEffectOnlyWhenConfirmed)
{
    openOn(patternBytes(0x400));
    QLineEdit* field = layoutBox().lineEdit();
    const struct {
        const char* how;
        std::function<void()> confirm;
    } confirmations[] = {
        {"Return", [&] { QTest::keyClick(field, Qt::Key_Return); }},
        {"the focus leaving the field", [&] { QTest::keyClick(field, Qt::Key_Tab); }},
    };
    // Types `text` over the field's, a key at a time, into the focused field.
    const auto typeOver = [&](const QString& text, const char* how) {
        const GlyphLayout inForce = table().table().layout;
        const QString error = layoutError();
        field->setFocus();
        field->selectAll();
        for (const QChar key : text) {
            QTest::keyClicks(field, QString(key));
            ASSERT_EQ(table().table().layout, inForce) << how << ", typed " << field->text().toStdString();
            ASSERT_EQ(layoutError(), error) << how << ", typed " << field->text().toStdString();
        }
        EXPECT_EQ(field->text(), text) << how;
    };
    for (const auto& each : confirmations) {
        enterLayout(preset(1));
        const GlyphLayout eightByEight = table().table().layout;
        typeOver(QStringLiteral("width=8,height=8,unit=12"), each.how);
        each.confirm();
        EXPECT_EQ(layoutError(), "'unit=12': the unit is 8, 16 or 32 bits.") << each.how;
        EXPECT_EQ(table().table().layout, eightByEight) << each.how;
        typeOver(QStringLiteral("width=16,height=8,unit=16"), each.how);
        each.confirm();
        EXPECT_EQ(layoutError(), "") << each.how;
        EXPECT_EQ(table().table().layout, *parseGlyphLayout("width=16,height=8,unit=16").layout) << each.how;
    }
}

// The window's PNG is the command line's, byte for byte; taken back after an
// edit, it sets the bits of those glyphs as one change.
TEST_F(GlyphWindowTest, ExportWritesTheCommandLinesPngAndImportTakesItBack)
{
    const auto bytes = patternBytes(0x1000);
    const std::string imageFile = fileWith(bytes);
    load(imageFile);
    openGlyphs();
    enterLayout(preset(2));
    ui().offsetBox->requestPosition(0x31);
    const std::int64_t columns = table().table().columns();
    const std::int64_t shown = columns * table().table().wholeRows();
    for (const int count : {0, 5}) {
        countBox().setValue(count);
        const std::string exported = folder.path("window" + std::to_string(count) + ".png");
        exportTo(exported);
        const std::string cli = folder.path("cli.png");
        const std::int64_t glyphCount = count > 0 ? count : shown;
        const ProgramRun done =
            runProgram({"--export", q(cli), "--offset", "31", "--layout", preset(2), "--count",
                        QString::number(glyphCount), "--columns", QString::number(columns), q(imageFile)},
                       WindowSystem::None);
        ASSERT_EQ(done.exitCode, 0) << done.errors.toStdString();
        EXPECT_EQ(readFile(exported), readFile(cli)) << count;
    }
    EXPECT_EQ(image(), bytes); // an export changes nothing

    // Every pixel of the five glyphs turned over: their bytes are inverted.
    QImage picture = QImage(q(folder.path("window5.png"))).convertToFormat(QImage::Format_RGB32);
    picture.invertPixels();
    const std::string edited = folder.path("edited.png");
    ASSERT_TRUE(picture.save(q(edited)));
    leaveReadOnlyMode();
    glyphs().activateWindow();
    importFrom(edited);
    auto inverted = bytes;
    for (std::size_t index = 0x31; index < 0x31 + 5 * 16; ++index)
        inverted[index] = static_cast<std::uint8_t>(~bytes[index]);
    EXPECT_EQ(image(), inverted);
    EXPECT_EQ(shownPixel(4, 0, 15), QColor(inverted[0x31 + 4 * 16 + 15] & 0x80 ? Qt::white : Qt::black));
    EXPECT_TRUE(form->editor().canUndo());
    EXPECT_EQ(readFile(imageFile), bytes); // nothing is written but by Save As
}

// The PNG is written as Save As writes an image, with its messages.
TEST_F(GlyphWindowTest, AnExportThatCannotBeWrittenSaysSoAndLeavesNoFile)
{
    openOn(patternBytes(0x400));
    files.add({FaultyFileAccess::Operation::Write, FaultyFileAccess::Fault::Fail, 0});
    const std::string target = folder.path("glyphs.png");
    ShownMessage message;
    exportTo(target, {pressOk(message)});
    expectFileMessage(message, "Błąd zapisu", false);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(GlyphWindowTest, APictureOfAnotherShapeOrReachingPastTheEndIsRefusedAndNothingChanges)
{
    openOn(patternBytes(0x400));
    leaveReadOnlyMode();
    // A picture of the shape `count` 8 × 8 glyphs make in the table's columns.
    const auto pictureFor = [&](std::int64_t count, const char* name) {
        const std::int64_t columns = std::min<std::int64_t>(table().table().columns(), count);
        const std::string path = folder.path(name);
        EXPECT_TRUE(QImage(static_cast<int>(columns * 8), static_cast<int>((count + columns - 1) / columns * 8),
                           QImage::Format_RGB32)
                        .save(q(path)));
        return path;
    };
    const std::string wrongSize = folder.path("wrong.png");
    ASSERT_TRUE(QImage(64, 32, QImage::Format_RGB32).save(q(wrongSize)));
    const std::string notAPicture = fileWith({1, 2, 3}, "not.png");
    const struct {
        const char* what;
        std::string file;
        double offset;
        int count;
        QString message;
    } cases[] = {
        {"another shape", wrongSize, 0, 4,
         QDir::toNativeSeparators(q(wrongSize)) +
             " is 64 × 32 pixels where the glyphs make 32 × 8 (4 of 8 × 8 pixels, 4 a line)."},
        // From 0x388, the last offset, the sixteenth glyph starts at the end.
        {"past the end", pictureFor(16, "sixteen.png"), 0x388, 16,
         "Glyph 15 reaches past the end of the image, which holds 1024 bytes."},
        {"no picture", notAPicture, 0, 4, QDir::toNativeSeparators(q(notAPicture)) + ": Unsupported image format"},
    };
    for (const auto& each : cases) {
        ui().offsetBox->requestPosition(each.offset);
        countBox().setValue(each.count);
        const auto before = image();
        ShownMessage message;
        glyphs().activateWindow();
        importFrom(each.file, {pressOk(message)});
        EXPECT_EQ(message.text, each.message) << each.what;
        EXPECT_EQ(image(), before) << each.what;
        EXPECT_FALSE(form->editor().canUndo()) << each.what;
    }
}

// A font file goes into the glyphs of its codes as one change, whatever the
// count box says; one undo takes all of it back, one redo brings it again.
TEST_F(GlyphWindowTest, ImportOfAFontIsOneChangeThatOneUndoTakesBack)
{
    const auto bytes = patternBytes(0x400);
    // The font starts where its layout says, wherever the table shows.
    openOn(bytes, "width=8,height=8,unit=8,stride=1,next=8,start=10,first=30,descent=1");
    leaveReadOnlyMode();
    countBox().setValue(3);
    const std::vector<std::string> zero = {".######.", "#.....##", "#....#.#", "#...#..#",
                                           "#..#...#", "#.#....#", "##.....#", ".######."};
    const std::vector<FontWriter::Glyph> digits = {
        {{0x30}, zero, 0, -1}, {{0x31}, {"..#", ".##", "..#", "..#"}, 2, 0}, // a small one, on the baseline
    };
    const std::string font = fileWith(FontWriter::bytesOf(FontWriter::bdf(digits, 7, 1)), "digits.bdf");
    ui().offsetBox->requestPosition(0x48);
    glyphs().activateWindow();
    importFrom(font);
    auto expected = bytes;
    for (std::size_t row = 0; row < 8; ++row) {
        std::uint8_t byte = 0;
        for (std::size_t column = 0; column < 8; ++column)
            if (zero[row][column] == '#')
                byte = static_cast<std::uint8_t>(byte | 0x80 >> column);
        expected[0x10 + row] = byte;
    }
    const std::uint8_t one[8] = {0, 0, 0, 0x08, 0x18, 0x08, 0x08, 0};
    for (std::size_t row = 0; row < 8; ++row)
        expected[0x18 + row] = one[row];
    EXPECT_EQ(image(), expected);
    QTest::keySequence(&glyphs(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(image(), bytes);
    EXPECT_FALSE(form->editor().canUndo());
    QTest::keySequence(&glyphs(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(image(), expected);
}

TEST_F(GlyphWindowTest, AFontThatDoesNotFitIsRefusedAndNothingChanges)
{
    openOn(patternBytes(0x100), "width=8,height=8,unit=8,stride=1,next=8,start=10,first=41,glyphs=32");
    leaveReadOnlyMode();
    const auto bdfOf = [this](const std::vector<FontWriter::Glyph>& font, const char* name) {
        return fileWith(FontWriter::bytesOf(FontWriter::bdf(font, 8, 0)), name);
    };
    const std::string wide = bdfOf({{{0x41}, {"#########"}, 0, 0}}, "wide.bdf");
    const std::string outside = bdfOf({{{0x20}, {"#"}, 0, 0}}, "space.bdf");
    const std::string pastTheEnd = bdfOf({{{0x5F}, {"#"}, 0, 0}}, "last.bdf");
    const std::string noFont = fileWith({1, 2, 3}, "no.psf.gz");
    const struct {
        std::string file;
        double offset;
        QString message;
    } cases[] = {
        {wide, 0,
         "U+0041 in " + QDir::toNativeSeparators(q(wide)) + " is 9 × 1 pixels, larger than the layout's 8 × 8 cell."},
        {outside, 0,
         "U+0020 in " + QDir::toNativeSeparators(q(outside)) +
             " lies outside the codes U+0041 to U+0060 (first=41, glyphs=32)."},
        {pastTheEnd, 0x10, "The glyph of U+005F reaches past the end of the image, which holds 256 bytes."},
        {noFont, 0, QDir::toNativeSeparators(q(noFont)) + " is no font that this program reads (PSF, BDF or PCF)."},
        {folder.path("gone.pcf"), 0, QDir::toNativeSeparators(q(folder.path("gone.pcf"))) + ": Błąd otwarcia pliku!"},
    };
    for (const auto& each : cases) {
        ui().offsetBox->requestPosition(each.offset);
        const auto before = image();
        ShownMessage message;
        glyphs().activateWindow();
        importFrom(each.file, {pressOk(message)});
        EXPECT_EQ(message.text, each.message);
        EXPECT_EQ(image(), before);
        EXPECT_FALSE(form->editor().canUndo());
    }
}

// The strip beside the table shows the whole image: a click or a drag there
// moves both windows to the byte under the pointer.
TEST_F(GlyphWindowTest, TheOverviewMovesBothWindows)
{
    openOn(patternBytes(0x10000));
    auto* strip = childNamed<OverviewStrip>(glyphs(), "overview");
    ASSERT_TRUE(strip->isVisible());
    EXPECT_GE(strip->x(), scrollBar().geometry().right());
    // Each strip pixel holds a run of the image's bytes, the first at the top.
    const std::int64_t pixels = std::int64_t{strip->width()} * strip->height();
    const std::int64_t run = (0x10000 + pixels - 1) / pixels;
    const auto byteAt = [&](QPoint at) { return (std::int64_t{at.y()} * strip->width() + at.x()) * run; };

    // The table is at 0, its 8-byte glyphs on whole multiples of 8.
    const auto glyphNear = [&](QPoint at) { return static_cast<int>((byteAt(at) + 4) / 8 * 8); };

    const QPoint middle(3, strip->height() / 2);
    QTest::mouseClick(strip, Qt::LeftButton, {}, middle);
    EXPECT_EQ(form->editor().offset(), glyphNear(middle));
    expectViewFrom(glyphNear(middle));
    EXPECT_EQ(scrollBar().value(), glyphNear(middle));

    const QPoint higher(3, strip->height() / 4);
    QTest::mousePress(strip, Qt::LeftButton, {}, middle);
    QMouseEvent drag(QEvent::MouseMove, higher, strip->mapToGlobal(higher), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(strip, &drag);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, higher);
    EXPECT_EQ(form->editor().offset(), glyphNear(higher));
    expectViewFrom(glyphNear(higher));
}

// A click on the overview or a drag of the scroll bar lands on the glyph
// nearest to where it points, a whole number of glyphs from where the table
// was, so that no glyph shows cut in two; the offset stays inside its range.
TEST_F(GlyphWindowTest, TheOverviewAndTheScrollBarJumpByWholeGlyphs)
{
    openOn(patternBytes(0x10000));
    auto* strip = childNamed<OverviewStrip>(glyphs(), "overview");
    std::int64_t pointed = -1;
    QObject::connect(strip, &OverviewStrip::jumpRequested, strip, [&](std::int64_t byte) { pointed = byte; });
    QObject::connect(&scrollBar(), &QScrollBar::sliderMoved, &scrollBar(), [&](int position) { pointed = position; });
    const std::int64_t last = 0x10000 - 120;
    const struct {
        const char* what;
        std::int64_t start;
        std::function<void()> jump;
    } jumps[] = {
        {"a click high on the strip", 0x1000,
         [&] {
             QTest::mouseClick(strip, Qt::LeftButton, {}, {2, 5});
         }},
        {"a click in the middle of the strip", 0x1000,
         [&] {
             QTest::mouseClick(strip, Qt::LeftButton, {}, {7, strip->height() / 2});
         }},
        {"a click low on the strip", 0x1003,
         [&] {
             QTest::mouseClick(strip, Qt::LeftButton, {}, {11, strip->height() * 3 / 4});
         }},
        {"a click at the strip's end", 0x1005,
         [&] {
             QTest::mouseClick(strip, Qt::LeftButton, {}, {11, strip->height() - 1});
         }},
        {"a drag of the slider down", 0x1000, [&] { dragSlider(scrollBar(), scrollBar().height() / 3); }},
        {"a drag of the slider down from an odd offset", 0x1003,
         [&] { dragSlider(scrollBar(), scrollBar().height() / 5); }},
        {"a drag of the slider past the end", 0x1006, [&] { dragSlider(scrollBar(), scrollBar().height()); }},
        {"a drag of the slider past the start", 0x1007, [&] { dragSlider(scrollBar(), -scrollBar().height()); }},
    };
    for (const auto& each : jumps) {
        ui().offsetBox->requestPosition(static_cast<double>(each.start));
        pointed = -1;
        each.jump();
        ASSERT_GE(pointed, 0) << each.what;
        const std::int64_t offset = form->editor().offset();
        EXPECT_EQ((offset - each.start) % 8, 0) << each.what << ": " << offset;
        EXPECT_GE(offset, 0) << each.what;
        EXPECT_LE(offset, last) << each.what;
        // None in step with the glyphs and inside the range is nearer.
        const std::int64_t phase = each.start % 8;
        const std::int64_t nearest = std::clamp(pointed, phase, phase + (last - phase) / 8 * 8);
        EXPECT_LE(std::abs(offset - nearest), 4) << each.what << ": " << offset << " for " << pointed;
        EXPECT_NE(offset, each.start) << each.what;
        EXPECT_EQ(scrollBar().value(), offset) << each.what;
        expectViewFrom(static_cast<int>(offset));
        const auto bit = table().bitAt(pixelOf(0, 0, 0));
        ASSERT_TRUE(bit) << each.what;
        EXPECT_EQ(bit->index, static_cast<std::size_t>(offset)) << each.what;
    }
}

// A glyph wider and taller than the table scrolls through with bars of its
// own and the wheel, so that every one of its pixels can be seen and flipped.
TEST_F(GlyphWindowTest, AGlyphLargerThanTheTableScrollsIntoView)
{
    openOn(patternBytes(0x1000), QStringLiteral("width=64,height=256,unit=8"));
    leaveReadOnlyMode();
    glyphs().activateWindow();
    zoomBox().setValue(32);
    QCoreApplication::processEvents();
    auto* side = childNamed<QScrollBar>(glyphs(), "glyphSideScrollBar");
    auto* row = childNamed<QScrollBar>(glyphs(), "glyphRowScrollBar");
    ASSERT_TRUE(side->isVisible());
    ASSERT_TRUE(row->isVisible());
    EXPECT_GE(side->y(), table().geometry().bottom());
    EXPECT_GE(row->x(), table().geometry().right());
    EXPECT_LE(row->geometry().right(), scrollBar().x());
    const GlyphTable& shown = table().table();
    EXPECT_EQ(side->maximum(), 64 * 32 - (table().width() - shown.addressWidth));
    EXPECT_EQ(row->maximum(), 256 * 32 - table().height());

    // The glyph's bottom right pixel is out of view until both bars go to
    // their ends.
    EXPECT_FALSE(table().rect().contains(pixelOf(0, 63, 255)));
    dragSlider(*side, side->width());
    dragSlider(*row, row->height());
    EXPECT_EQ(side->value(), side->maximum());
    EXPECT_EQ(row->value(), row->maximum());
    const QPoint corner = pixelOf(0, 63, 255);
    ASSERT_TRUE(table().rect().contains(corner)) << corner.x() << "," << corner.y();
    const auto bit = table().bitAt(corner);
    ASSERT_TRUE(bit);
    EXPECT_EQ(bit->index, std::size_t{255 * 8 + 7});
    EXPECT_EQ(bit->bit, 0);
    const auto before = image();
    QTest::mouseClick(&table(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(image()[255 * 8 + 7], before[255 * 8 + 7] ^ 1);
    EXPECT_EQ(shownPixel(0, 63, 255), QColor(image()[255 * 8 + 7] & 1 ? Qt::white : Qt::black));
    // The addresses stay where they are.
    EXPECT_FALSE(table().bitAt({shown.addressWidth - 1, 0}));

    // At the glyph's bottom a notch toward the user goes on to the next
    // glyph's top, and back at its top a notch away comes back to the bottom.
    ASSERT_EQ(form->editor().offset(), 0);
    turnWheel(&table(), QPointF(100, 100), -120);
    EXPECT_EQ(form->editor().offset(), 2048);
    EXPECT_EQ(row->value(), 0);
    turnWheel(&table(), QPointF(100, 100), -120);
    EXPECT_EQ(form->editor().offset(), 2048);
    EXPECT_EQ(row->value(), QApplication::wheelScrollLines() * 32);
    turnWheel(&table(), QPointF(100, 100), 120);
    turnWheel(&table(), QPointF(100, 100), 120);
    EXPECT_EQ(form->editor().offset(), 0);
    EXPECT_EQ(row->value(), row->maximum());

    // A glyph that fits hides the bars again.
    zoomBox().setValue(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(side->isVisible());
    EXPECT_FALSE(row->isVisible());
    EXPECT_EQ(table().table().scrollX, 0);
    EXPECT_EQ(table().table().scrollY, 0);
}

// With "Glyphs: shown", an import takes the picture's shape: as many a line as
// its width holds, as many as its cells less the transparent ones an export
// leaves at the end; so a PNG exported before the window changed size still
// goes back where it came from.
TEST_F(GlyphWindowTest, AnImportOfTheGlyphsShownTakesItsShapeFromThePicture)
{
    const auto bytes = patternBytes(0x1000);
    openOn(bytes);
    ui().offsetBox->requestPosition(0x40);
    const std::int64_t columns = table().table().columns();
    const struct {
        const char* what;
        int count;
        std::int64_t glyphs; // those the picture holds
    } exports[] = {
        {"the glyphs shown", 0, columns * table().table().wholeRows()},
        {"a line and two more", static_cast<int>(columns) + 2, columns + 2},
    };
    std::vector<std::string> pictures;
    for (const auto& each : exports) {
        countBox().setValue(each.count);
        pictures.push_back(folder.path("glyphs" + std::to_string(each.count) + ".png"));
        exportTo(pictures.back());
    }
    countBox().setValue(0);
    leaveReadOnlyMode();
    glyphs().resize(glyphs().width() - 3 * table().table().columnPitch(), glyphs().height() + 300);
    QCoreApplication::processEvents();
    ASSERT_NE(table().table().columns(), columns);
    for (std::size_t index = 0; index < std::size(exports); ++index) {
        const auto& each = exports[index];
        // A bit of the picture's last glyph and of the glyph after it flipped.
        const std::int64_t lastGlyph = each.glyphs - 1;
        ASSERT_LT(lastGlyph + 1, table().table().shownGlyphs()) << each.what;
        const auto flip = [&](std::int64_t glyph) {
            click(glyph, 0, 0);
            return static_cast<std::size_t>(0x40 + glyph * 8);
        };
        const std::size_t inPicture = flip(lastGlyph);
        const std::size_t after = flip(lastGlyph + 1);
        glyphs().activateWindow();
        importFrom(pictures[index]);
        auto wanted = bytes;
        wanted[after] ^= 0x80;
        EXPECT_EQ(image()[inPicture], bytes[inPicture]) << each.what;
        EXPECT_EQ(image(), wanted) << each.what;
        click(lastGlyph + 1, 0, 0);
    }
}

// The sanitizers watch that the overview's count, still going as the main
// window closes, reads no image that has gone.
TEST_F(GlyphWindowTest, ClosingTheWindowsWhileTheOverviewCountsIsSafe)
{
    load(fileWith(std::vector<std::uint8_t>(std::size_t{64} << 20, 0x5A)));
    openGlyphs();
    form.reset();
}

// With the marks on, the bits that differ from what the load read are
// tinted, the others drawn as they are.
// The buttons and the field write the layout's text, which alone holds the
// code map; a bad value changes nothing.
TEST_F(GlyphWindowTest, FontStartAndFirstCodeEditTheLayoutsText)
{
    openOn(patternBytes(0x400), "width=8,height=16,unit=8,glyphs=96");
    moveTo(0x30);
    QTest::mouseClick(childNamed<QPushButton>(glyphs(), "fontStartButton"), Qt::LeftButton);
    EXPECT_EQ(layoutBox().currentText(), "width=8,height=16,unit=8,start=30,glyphs=96");
    EXPECT_EQ(firstCodeBox().text(), "0");
    const struct {
        const char* typed;
        const char* layout;
        const char* error;
    } cases[] = {
        {"20", "width=8,height=16,unit=8,start=30,first=20,glyphs=96", ""},
        {"U+0410", "width=8,height=16,unit=8,start=30,first=410,glyphs=96", ""},
        {"0x41", "width=8,height=16,unit=8,start=30,first=41,glyphs=96", ""},
        {"ZZ", "width=8,height=16,unit=8,start=30,first=41,glyphs=96",
         "'first=ZZ': the first code is from 0 to 10FFFF."},
        {"10FFFF", "width=8,height=16,unit=8,start=30,first=41,glyphs=96",
         "the codes from 10FFFF on of 96 glyphs run past 10FFFF."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.typed);
        firstCodeBox().setText(each.typed);
        QTest::keyClick(&firstCodeBox(), Qt::Key_Return);
        EXPECT_EQ(layoutBox().currentText(), each.layout);
        EXPECT_EQ(layoutError(), each.error);
        EXPECT_EQ(table().table().layout, *parseGlyphLayout(each.layout).layout);
    }
    // Typed in the text, the code shows in the field.
    enterLayout("width=8,height=16,unit=8,first=3B1");
    EXPECT_EQ(firstCodeBox().text(), "3B1");
}

// Each glyph's label comes from its place in the image alone: the table
// moves, the codes stay with their glyphs.
TEST_F(GlyphWindowTest, TheLabelsNameEachGlyphsCodeWhereverTheTableScrolls)
{
    openOnTestFont(4); // 8 × 16 from 14, codes 20 to 7F
    const GlyphTable& shown = table().table();
    const auto expectCodesFrom = [&](std::int64_t offset) {
        for (std::int64_t glyph = 0; glyph < shown.shownGlyphs(); ++glyph) {
            const std::int64_t place = offset + glyph * 16;
            const std::int64_t code = place < 0x14 ? -1 : 0x20 + (place - 0x14) / 16;
            QString expected;
            if (code >= 0x20 && code <= 0x7F)
                expected = QString::number(code, 16).toUpper() +
                           (code < 0x7F ? QStringLiteral(" ") + QChar(static_cast<char16_t>(code)) : QString());
            ASSERT_EQ(table().labelOf(glyph), expected) << glyph << " from " << offset;
        }
    };
    expectCodesFrom(0x14);
    EXPECT_EQ(table().labelOf(0x21), "41 A");
    QTest::keyClick(&table(), Qt::Key_PageDown);
    ASSERT_GT(editor().offset(), 0x14);
    expectCodesFrom(editor().offset());
    moveTo(4);
    expectCodesFrom(4);
    // The label is painted under its glyph: a line of text, not the face alone.
    const QImage painted = table().grab().toImage();
    const QRect label(shown.glyphX(1), shown.glyphY(1) + shown.glyphHeight(), shown.glyphWidth(), shown.labelHeight);
    bool written = false;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            written = written || painted.pixelColor(x, y) != table().palette().color(QPalette::Window);
    EXPECT_TRUE(written);
}

TEST_F(GlyphWindowTest, GoingToACharacterMovesBothWindowsAndFramesItsGlyph)
{
    openOnTestFont(4);
    // Ctrl+Shift+G takes the focus to the field, from anywhere in the window.
    focusInGlyphs(table());
    QTest::keySequence(&table(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    EXPECT_TRUE(goToBox().hasFocus());
    // The last offset the main window takes is 1449: a glyph past it shows
    // further down, the offset whole glyphs before it.
    ASSERT_EQ(ui().offsetBox->max(), 1449);
    const struct {
        const char* typed;
        std::int64_t glyph;  // where it starts
        std::int64_t offset; // where both windows go
    } cases[] = {{"A", 0x224, 0x224}, {"0x7e", 1524, 1444}, {"U+0020", 0x14, 0x14}, {"z", 1460, 1444}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.typed);
        goTo(each.typed);
        EXPECT_EQ(codeNote(), "");
        EXPECT_EQ(editor().offset(), each.offset);
        expectViewFrom(static_cast<int>(each.offset));
        EXPECT_EQ(table().framedGlyph(), each.glyph);
        // The frame's dashes start at the glyph's corner, over its pixels, and
        // no other glyph has one.
        const GlyphTable& shown = table().table();
        const QImage painted = table().grab().toImage();
        const std::int64_t framed = (each.glyph - each.offset) / 16;
        for (std::int64_t glyph = 0; glyph < 8; ++glyph) {
            const QRgb corner = painted.pixel(shown.glyphX(glyph), shown.glyphY(glyph));
            EXPECT_EQ(corner == TargetFrameColour, glyph == framed) << glyph;
        }
        EXPECT_EQ(painted.pixel(shown.glyphX(framed) + shown.glyphWidth() - 1, shown.glyphY(framed) + 1),
                  TargetFrameColour);
    }
    const struct {
        const char* typed;
        const char* note;
    } refusals[] = {
        {"U+0141", "U+0141 is outside the font: its codes are U+0020 to U+007F."},
        {"\x1f", "U+001F is outside the font: its codes are U+0020 to U+007F."},
        {"AB", "'AB' is no character or code: type one character, or its code as 0x41 or U+0141."},
        {"", "'' is no character or code: type one character, or its code as 0x41 or U+0141."},
        {"0x10", "U+0010 is outside the font: its codes are U+0020 to U+007F."},
    };
    for (const auto& each : refusals) {
        SCOPED_TRACE(each.typed);
        const std::int32_t before = editor().offset();
        goTo(QString::fromUtf8(each.typed));
        EXPECT_EQ(codeNote(), each.note);
        EXPECT_EQ(editor().offset(), before);
        expectViewFrom(before);
    }
}

// What the test draws of the text from the glyphs' bits: ink white, the rest
// black, an empty grey-framed cell for a character without a glyph.
QImage expectedPreview(std::size_t font, const QString& text, int zoom, const std::vector<std::uint8_t>& image)
{
    const FontGlyphs glyphs = fontGlyphs(testFontLayout(TestFonts[font]), 0);
    const GlyphLayout& layout = glyphs.layout;
    const QList<uint> characters = text.toUcs4();
    QImage picture(static_cast<int>(characters.size()) * layout.width * zoom, layout.height * zoom,
                   QImage::Format_RGB32);
    for (qsizetype index = 0; index < characters.size(); ++index) {
        const auto glyph = glyphOfCode(glyphs, static_cast<char32_t>(characters[index]));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < layout.width * zoom; ++x) {
                const int left = static_cast<int>(index) * layout.width * zoom;
                QRgb colour = qRgb(0, 0, 0);
                if (!glyph) {
                    if (x == 0 || y == 0 || x == layout.width * zoom - 1 || y == picture.height() - 1)
                        colour = MissingGlyphFrameColour;
                } else if (drawnWhite(layout, *glyphPixel(layout, image, glyphs.start, *glyph, x / zoom, y / zoom))) {
                    colour = qRgb(255, 255, 255);
                }
                picture.setPixel(left + x, y, colour);
            }
    }
    return picture;
}

TEST_F(GlyphWindowTest, ThePreviewDrawsTheTextWithTheFontsGlyphsAndFollowsEveryEdit)
{
    const std::size_t font = 4; // inverted 8 × 16, codes 20 to 7F
    openOnTestFont(font);
    leaveReadOnlyMode();
    auto* previewBox = childNamed<QLineEdit>(glyphs(), "previewBox");
    zoomBox().setValue(3);
    const auto shown = [&] { return preview().grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (const QString& text : {QStringLiteral("Hello 123"), QStringLiteral("H\u00e9~\u0141!")}) {
        SCOPED_TRACE(text.toStdString());
        previewBox->clear();
        // Typed where the keys can type it.
        if (text.toLatin1() == text.toUtf8())
            QTest::keyClicks(previewBox, text);
        else
            previewBox->setText(text);
        EXPECT_EQ(preview().picture(), expectedPreview(font, text, 3, image()));
        EXPECT_EQ(shown(), expectedPreview(font, text, 3, image()));
    }
    // A flip in the main grid of the H's first byte shows in the preview at once.
    previewBox->setText(QStringLiteral("Hello 123"));
    const std::int64_t h = 0x14 + (U'H' - 0x20) * 16;
    press(1 + static_cast<int>(h % 4), static_cast<int>(h / 4) - static_cast<int>(editor().offset() / 4) + 1);
    ASSERT_NE(image(), testFontImage(font));
    EXPECT_EQ(shown(), expectedPreview(font, QStringLiteral("Hello 123"), 3, image()));
    // The zoom is the table's.
    zoomBox().setValue(1);
    EXPECT_EQ(shown(), expectedPreview(font, QStringLiteral("Hello 123"), 1, image()));
}

// Export takes the type from the file's name; a font file holds the layout's
// font whatever the table shows.
TEST_F(GlyphWindowTest, ExportWritesTheFontInTheTypeTheFileNames)
{
    const std::size_t font = 5;
    openOnTestFont(font);
    moveTo(0x100);
    const FontGlyphs fontGlyphs = viewedFont(testFontLayout(TestFonts[font]));
    const std::string bdf = folder.path("Font.bdf");
    exportTo(bdf);
    const auto written = readFile(bdf);
    EXPECT_EQ(std::string(written.begin(), written.end()), bdfFont(fontGlyphs, image(), "Font"));
    childNamed<QCheckBox>(glyphs(), "gfxBox")->setChecked(true);
    const std::string header = folder.path("font.h");
    exportTo(header);
    const auto headerBytes = readFile(header);
    EXPECT_EQ(std::string(headerBytes.begin(), headerBytes.end()), cHeaderFont(fontGlyphs, image(), "font", {true}));
    ShownMessage message;
    exportTo(folder.path("font.txt"), {pressOk(message)});
    EXPECT_EQ(message.text, q(QDir::toNativeSeparators(q(folder.path("font.txt"))).toStdString()) +
                                ": the file's extension chooses its type: .png, .bdf, .psf or .h.");
    EXPECT_FALSE(std::filesystem::exists(folder.path("font.txt")));
}

TEST(GlyphTableMarks, TintTheBitsChangedSinceTheLoad)
{
    TemporaryFolder folder;
    FaultyFileAccess files;
    ImageEditor editor(files);
    ASSERT_EQ(editor.load(folder.write("image.bin", std::vector<std::uint8_t>(64, 0x0F))), FileOutcome::Done);
    editor.setReadOnly(false);
    editor.flipBit(0, 7); // pixel 0 of glyph 0 turns white
    editor.flipBit(1, 0); // pixel 7 of its row 1 turns black
    GlyphTableWidget table(editor);
    table.setGlyphLayout(*parseGlyphLayout(preset(1).toStdString()).layout);
    table.resize(300, 100);
    const auto colourAt = [&](int x, int y) {
        const GlyphTable& shown = table.table();
        return table.grab().toImage().pixelColor(shown.glyphX(0) + x * shown.zoom + 1,
                                                 shown.glyphY(0) + y * shown.zoom + 1);
    };
    const struct {
        int x, y;
        QColor plain, marked;
    } pixels[] = {
        {0, 0, Qt::white, QColor(255, 160, 160)},
        {7, 1, Qt::black, QColor(150, 0, 0)},
        {1, 0, Qt::black, Qt::black},
        {7, 0, Qt::white, Qt::white},
    };
    for (const bool marks : {false, true}) {
        editor.setShowsChanges(marks);
        for (const auto& each : pixels)
            EXPECT_EQ(colourAt(each.x, each.y), marks ? each.marked : each.plain) << each.x << "," << each.y;
    }
}

} // namespace

namespace {

// An image with a font of 128 glyphs of 8 × 13 pixels, rows of a byte, among
// firmware-like bytes.
HiddenFonts fixedFont()
{
    return imageWithFonts(96 * 1024,
                          {{fontPart(consoleFont("Lat15-Fixed13"), 0, 128, 0, 0, 8, 13),
                            *parseGlyphLayout("width=8,height=13,unit=8").layout}},
                          3);
}

class FontFinderTest : public GlyphWindowTest {
protected:
    QDialog& finder() { return *childNamed<QDialog>(glyphs(), "fontFinder"); }
    QTreeWidget& candidates() { return *childNamed<QTreeWidget>(finder(), "fontCandidates"); }
    QString status() { return childNamed<QLabel>(finder(), "fontSearchStatus")->text(); }
    QPushButton& button(const char* name) { return *childNamed<QPushButton>(finder(), name); }

    void findFonts()
    {
        QTest::mouseClick(childNamed<QPushButton>(glyphs(), "findFontsButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finder()));
    }
    void awaitCandidates()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return candidates().topLevelItemCount() > 0; }, 120000))
            << status().toStdString();
    }
};

} // namespace

TEST_F(FontFinderTest, ListsTheCandidatesAndAChoiceShowsTheFontInBothWindows)
{
    const HiddenFonts hidden = fixedFont();
    openOn(hidden.bytes);
    findFonts();
    const Qt::WindowFlags flags = finder().windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    for (const char* name :
         {"fontSearchStatus", "fontSearchProgress", "cancelFontSearchButton", "fontCandidates", "useFontButton"})
        EXPECT_FALSE(childNamed<QWidget>(finder(), name)->accessibleName().isEmpty()) << name;
    awaitCandidates();
    EXPECT_TRUE(status().endsWith("likely: choose one to show it.")) << status().toStdString();
    EXPECT_EQ(childNamed<QProgressBar>(finder(), "fontSearchProgress")->value(), 1000);
    QTreeWidgetItem& best = *candidates().topLevelItem(0);
    EXPECT_EQ(best.text(5), "likely");
    EXPECT_FALSE(best.icon(0).isNull());
    const std::int64_t offset = best.text(1).toLongLong(nullptr, 16);
    const QString layout = best.text(2);
    EXPECT_TRUE(drawsFont(hidden.bytes, hidden.fonts.front(), offset, *parseGlyphLayout(layout.toStdString()).layout));

    // Return on the list chooses the current candidate, the best one.
    candidates().setFocus();
    QTest::keyClick(&candidates(), Qt::Key_Return);
    EXPECT_EQ(layoutBox().currentText(), layout);
    EXPECT_EQ(table().table().layout, *parseGlyphLayout(layout.toStdString()).layout);
    EXPECT_EQ(form->editor().offset(), offset);
    EXPECT_EQ(scrollBar().value(), offset);
}

TEST_F(FontFinderTest, CtrlShiftFSearchesAndCancelStopsTheSearch)
{
    std::vector<std::uint8_t> large = fixedFont().bytes;
    large.resize(16 << 20);
    openOn(large);
    QTest::keySequence(&glyphs(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finder()));
    EXPECT_EQ(status(), "Searching the image for fonts...");
    QTest::mouseClick(&button("cancelFontSearchButton"), Qt::LeftButton);
    EXPECT_EQ(status(), "Search cancelled.");
    EXPECT_FALSE(button("cancelFontSearchButton").isEnabled());
    // The stop waited for the search's thread: whatever it handed over is
    // posted by now, and a stopped search's result is dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(candidates().topLevelItemCount(), 0);
}

// A load stops the search of the image before and drops what it found; an edit
// meanwhile goes through the lock the search reads under.
TEST_F(FontFinderTest, ALoadStopsTheSearchAndAnEditGoesOnBesideIt)
{
    std::vector<std::uint8_t> large = fixedFont().bytes;
    large.resize(16 << 20);
    openOn(large);
    leaveReadOnlyMode();
    findFonts();
    enterLayout(preset(1));
    const std::vector<std::uint8_t> searched = image();
    click(0, 3, 3);
    EXPECT_NE(image(), searched);
    load(fileWith(patternBytes(0x400), "other.bin"));
    EXPECT_EQ(status(), "Another image was loaded: Find fonts searches it.");
    QCoreApplication::processEvents();
    EXPECT_EQ(candidates().topLevelItemCount(), 0);
    findFonts();
    ASSERT_TRUE(QTest::qWaitFor([this] { return status() == "No font found in the image."; }, 120000))
        << status().toStdString();
}
