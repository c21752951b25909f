// The grid's repaints on the real main window, offscreen, each measured from
// the event that causes it until the grid is painted, before the next one:
// - a notch turned over the grid moves the offset by 8 bytes, two rows;
// - a left press on a pixel cell, out of read only mode, flips its bit;
// - loading a file paints the grid afresh: two files of other bytes take turns.
// The baseline paints the whole grid at one offset, as every refresh did when
// nothing painted was kept.
#include "app/main_window.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/wheel_turn.h"
#include "tests/support/window_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr std::int32_t ImageSize = 64 * 1024;

// The window showing an image, made once for all the benchmarks and left for
// the process's end to take: Qt's objects must not outlive the application's.
struct Session {
    TemporaryFolder folder;
    std::string image;
    std::string otherImage;
    MainWindow* window = nullptr;
};

Session& session()
{
    static Session* const made = [] {
        static int argc = 1;
        static char name[] = "wheel_step_bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        auto* session = new Session;
        session->image = session->folder.write("image.bin", patternBytes(ImageSize));
        session->otherImage = session->folder.write("other.bin", patternBytes(ImageSize, 2));
        session->window = new MainWindow;
        session->window->loadFile(QString::fromStdString(session->image));
        if (!session->window->editor().hasImage())
            std::abort();
        session->window->show();
        if (!QTest::qWaitForWindowExposed(session->window))
            std::abort();
        MainWindowControls(*session->window).offsetBox->requestPosition(8);
        return session;
    }();
    return *made;
}

void Baseline_WholeGridPainted(benchmark::State& state)
{
    QWidget* cells = MainWindowControls(*session().window).grid->viewport();
    for (auto _ : state)
        cells->repaint();
}
BENCHMARK(Baseline_WholeGridPainted)->Repetitions(9)->ReportAggregatesOnly(true);

void WheelStep_MoveAndRepaint(benchmark::State& state)
{
    const MainWindowControls controls(*session().window);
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

void Flip_PressAndRepaint(benchmark::State& state)
{
    const MainWindowControls controls(*session().window);
    controls.readOnlyBox->setChecked(false);
    QWidget* cells = controls.grid->viewport();
    const QPoint pixel = controls.grid->cellRect(20, 10).center();
    for (auto _ : state)
        QTest::mouseClick(cells, Qt::LeftButton, {}, pixel);
    controls.readOnlyBox->setChecked(true);
}
BENCHMARK(Flip_PressAndRepaint)->Repetitions(9)->ReportAggregatesOnly(true);

void Load_FirstPaint(benchmark::State& state)
{
    MainWindow& window = *session().window;
    const QString images[] = {QString::fromStdString(session().otherImage), QString::fromStdString(session().image)};
    int next = 0;
    for (auto _ : state) {
        window.loadFile(images[next]);
        next = 1 - next;
    }
    if (next == 1)
        window.loadFile(images[1]);
}
BENCHMARK(Load_FirstPaint)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
