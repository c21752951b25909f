// One wheel step on the real main window, offscreen: a notch turned over the
// grid moves the offset by 8, and the grid is refilled from the image and
// repainted before the step returns. The baseline repaints the same full grid without refilling it.
#include "app/main_window.h"
#include "document/image_files.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/wheel_turn.h"
#include "widgets/grid_widget.h"
#include "widgets/hex_spin_box.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr std::int32_t ImageSize = 64 * 1024;

// The window showing an image, made once for all the benchmarks and left for
// the process's end to take: Qt's objects must not outlive the application's.
TForm1& loadedWindow()
{
    static TForm1* const form = [] {
        static int argc = 1;
        static char name[] = "wheel_step_bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        auto* window = new TForm1;
        const TemporaryFolder folder;
        const std::string path = folder.write("image.bin", patternBytes(ImageSize));
        if (loadImage(window->Image, path, systemFiles(),
                      [window](std::int32_t largest) { window->ComboSpinEdit1->SetMax(largest); }) != FileOutcome::Done)
            std::abort();
        window->StringGrid1->setEnabled(true);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            std::abort();
        window->ComboSpinEdit1->SetPosition(8); // fills the grid
        return window;
    }();
    return *form;
}

void Baseline_RepaintOnly(benchmark::State& state)
{
    TForm1& form = loadedWindow();
    for (auto _ : state)
        form.StringGrid1->Refresh();
}
BENCHMARK(Baseline_RepaintOnly)->Repetitions(9)->ReportAggregatesOnly(true);

void WheelStep_RefillAndRepaint(benchmark::State& state)
{
    TForm1& form = loadedWindow();
    ComboSpinEdit& offset = *form.ComboSpinEdit1;
    QWidget* cells = form.StringGrid1->viewport();
    const QPointF middle = QRectF(cells->rect()).center();
    int notch = -120; // toward the user: down the image
    for (auto _ : state) {
        // Sweep down the image and back up, so that every step moves the view.
        const double next = offset.Position() + (notch < 0 ? 8 : -8);
        if (next > offset.Range().Max() || next < 0)
            notch = -notch;
        turnWheel(cells, middle, notch);
    }
}
BENCHMARK(WheelStep_RefillAndRepaint)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
