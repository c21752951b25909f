// One wheel step on the real main window, offscreen: a notch turned over the
// grid moves the offset by 8, and the grid, which reads its cells from the
// image as it paints them, is repainted before the step returns. The baseline
// repaints the same grid at the same offset.
#include "app/main_window.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/wheel_turn.h"
#include "tests/support/window_controls.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr std::int32_t ImageSize = 64 * 1024;

// The window showing an image, made once for all the benchmarks and left for
// the process's end to take: Qt's objects must not outlive the application's.
MainWindow& loadedWindow()
{
    static MainWindow* const form = [] {
        static int argc = 1;
        static char name[] = "wheel_step_bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        auto* window = new MainWindow;
        const TemporaryFolder folder;
        window->loadFile(QString::fromStdString(folder.write("image.bin", patternBytes(ImageSize))));
        if (!window->editor().showsImage())
            std::abort();
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            std::abort();
        MainWindowControls(*window).offsetBox->setPosition(8);
        return window;
    }();
    return *form;
}

void Baseline_RepaintOnly(benchmark::State& state)
{
    GridWidget& grid = *MainWindowControls(loadedWindow()).grid;
    for (auto _ : state)
        grid.refresh();
}
BENCHMARK(Baseline_RepaintOnly)->Repetitions(9)->ReportAggregatesOnly(true);

void WheelStep_MoveAndRepaint(benchmark::State& state)
{
    const MainWindowControls controls(loadedWindow());
    const HexSpinBox& offset = *controls.offsetBox;
    QWidget* cells = controls.grid->viewport();
    const QPointF middle = QRectF(cells->rect()).center();
    int notch = -120; // toward the user: down the image
    for (auto _ : state) {
        // Sweep down the image and back up, so that every step moves the view.
        const double next = offset.position() + (notch < 0 ? 8 : -8);
        if (next > offset.max() || next < 0)
            notch = -notch;
        turnWheel(cells, middle, notch);
    }
}
BENCHMARK(WheelStep_MoveAndRepaint)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
