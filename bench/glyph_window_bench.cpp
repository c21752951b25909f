// The glyph window's repaints on the real windows, offscreen, each measured
// from the event that causes it until the table is painted: 256 glyphs of
// 8 × 16 at a zoom of 4, 16 to a table row;
// - a notch turned over the table moves the offset by a table row;
// - a left press on a pixel, out of read only mode, flips its bit.
// The main window is hidden meanwhile, so that only the glyph window paints.
// The baseline paints the main window's whole grid at one offset.
#include "app/glyph_window.h"
#include "app/main_window.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/wheel_turn.h"
#include "tests/support/window_controls.h"
#include "widgets/glyph_table_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr std::int32_t ImageSize = 64 * 1024;
constexpr int Columns = 16;
constexpr int Rows = 16;

// Made once for all the benchmarks and left for the process's end to take:
// Qt's objects must not outlive the application's.
struct Session {
    TemporaryFolder folder;
    MainWindow* window = nullptr;
    GlyphWindow* glyphs = nullptr;
    GlyphTableWidget* table = nullptr;
};

Session& session()
{
    static Session* const made = [] {
        static int argc = 1;
        static char name[] = "glyph_window_bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        auto* session = new Session;
        session->window = new MainWindow;
        session->window->loadFile(QString::fromStdString(session->folder.write("image.bin", patternBytes(ImageSize))));
        session->window->show();
        session->window->activateWindow();
        if (!QTest::qWaitForWindowActive(session->window))
            std::abort();
        QTest::keySequence(session->window, QKeySequence(Qt::CTRL | Qt::Key_G));
        session->glyphs = childNamed<GlyphWindow>(*session->window, "glyphWindow");
        session->table = childNamed<GlyphTableWidget>(*session->glyphs, "glyphTable");
        auto* layoutBox = childNamed<QComboBox>(*session->glyphs, "layoutBox");
        layoutBox->setEditText(GlyphWindow::presets()[2].text);
        QTest::keyClick(layoutBox->lineEdit(), Qt::Key_Return);
        childNamed<QSpinBox>(*session->glyphs, "zoomBox")->setValue(4);
        if (!QTest::qWaitForWindowExposed(session->glyphs))
            std::abort();
        // The window grown or shrunk by what the table lacks for 16 × 16 glyphs.
        const GlyphTable& table = session->table->table();
        const QSize wanted(table.addressWidth + Columns * table.columnPitch() - GlyphTable::Gap,
                           Rows * table.rowPitch() - GlyphTable::Gap);
        session->glyphs->resize(session->glyphs->size() + wanted - session->table->size());
        QApplication::processEvents();
        if (table.columns() != Columns || table.rows() != Rows)
            std::abort();
        return session;
    }();
    return *made;
}

void Baseline_WholeGridPainted(benchmark::State& state)
{
    MainWindow& window = *session().window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::abort();
    QWidget* cells = MainWindowControls(window).grid->viewport();
    for (auto _ : state)
        cells->repaint();
}
BENCHMARK(Baseline_WholeGridPainted)->Repetitions(9)->ReportAggregatesOnly(true);

void GlyphWheelStep_MoveAndRepaint(benchmark::State& state)
{
    session().window->hide();
    GlyphTableWidget& table = *session().table;
    const HexSpinBox& offset = *MainWindowControls(*session().window).offsetBox;
    const QPointF middle = QRectF(table.rect()).center();
    const double step = static_cast<double>(table.table().rowBytes());
    int notch = -120; // toward the user: down the image
    for (auto _ : state) {
        // Sweep down the image and back up, so that every step moves the view.
        const double next = offset.position() + (notch < 0 ? step : -step);
        if (next > offset.max() || next < 0)
            notch = -notch;
        turnWheel(&table, middle, notch);
    }
}
BENCHMARK(GlyphWheelStep_MoveAndRepaint)->Repetitions(9)->ReportAggregatesOnly(true);

void GlyphFlip_PressAndRepaint(benchmark::State& state)
{
    session().window->hide();
    QCheckBox& readOnly = *MainWindowControls(*session().window).readOnlyBox;
    readOnly.setChecked(false);
    GlyphTableWidget& table = *session().table;
    const GlyphTable& shown = table.table();
    // A pixel of a glyph in the middle of the table.
    const std::int64_t glyph = Rows / 2 * Columns + Columns / 2;
    const QPoint pixel(shown.glyphX(glyph) + 3 * shown.zoom + 1, shown.glyphY(glyph) + 5 * shown.zoom + 1);
    for (auto _ : state)
        QTest::mouseClick(&table, Qt::LeftButton, {}, pixel);
    readOnly.setChecked(true);
    if (!session().window->editor().canUndo())
        state.SkipWithError("no bit flipped");
}
BENCHMARK(GlyphFlip_PressAndRepaint)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
