#include "studio/bar_editor.h"
#include "studio/bar_view.h"
#include "studio/output_panel.h"
#include "studio/palette_grid.h"
#include "studio/studio_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QSpinBox>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

using namespace velloran;

namespace {

// Counts the bar preview's paints, so that an edit's time runs until the preview shows it.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

template <typename Control> Control* Named(const QWidget& window, const QString& name) {
    for (auto* control : window.findChildren<Control*>())
        if (control->accessibleName() == name)
            return control;
    return nullptr;
}

// One edit of the studio as its own controls send it: moving, recolouring, adding and removing
// a stop, changing the lines and mirroring. The cycle ends where it began.
std::vector<std::function<void()>> EditCycle(StudioWindow& window) {
    auto* editor = window.findChild<BarEditor*>();
    auto* grid = window.findChild<PaletteGrid*>();
    auto* lines = Named<QSpinBox>(window, "Lines");
    auto* mirror = Named<QCheckBox>(window, "Mirror the stops");
    return {
        [=] { emit editor->StopMoved(1, 40); },
        [=] { emit editor->StopMoved(1, 50); },
        [=] { emit grid->ColorPicked(0x55); },
        [=] { emit grid->ColorPicked(0x3A); },
        [=] { emit editor->StopAdded(*ParseColorChoice("#E08040"), 75); },
        [=] { emit editor->StopRemoved(2); },
        [=] { lines->setValue(199); },
        [=] { lines->setValue(200); },
        [=] { mirror->setChecked(true); },
        [=] { mirror->setChecked(false); },
    };
}

// Each iteration is one edit, timed from the control's signal until the window has painted it.
// Besides the mean, the worst edit's wall time and, as other jobs on the machine stretch that,
// its processor time.
void BM_StudioEdit(benchmark::State& state, MatchMethod rule) {
    StudioWindow window;
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    Project project;
    project.bar.stops = {
        {CodeChoice(0x06), 0.0}, {CodeChoice(0x3A), 50.0}, {CodeChoice(0x71), 100.0}};
    project.bar.lines = 200;
    project.bar.mode = BarMode::Pal;
    project.rule = rule;
    window.Document().Edit("Bar", project);
    QCoreApplication::processEvents();
    // Without the palette beside the program, or with no bar made, only a message would be timed.
    const QString problem = window.statusBar()->currentMessage();
    if (!problem.isEmpty() || window.findChild<OutputPanel*>()->Text().isEmpty()) {
        state.SkipWithError(qPrintable("the bar was not made: " + problem));
        return;
    }

    PaintCounter counter;
    window.findChild<BarView*>()->installEventFilter(&counter);
    const std::vector<std::function<void()>> edits = EditCycle(window);
    std::size_t next = 0;
    double worst = 0;
    double worstCpu = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t startCpu = std::clock();
        const int paints = counter.paints;
        edits[next]();
        while (counter.paints == paints)
            QCoreApplication::processEvents();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        worst = std::max(worst, took.count());
        worstCpu = std::max(worstCpu, double(std::clock() - startCpu) / CLOCKS_PER_SEC);
        next = (next + 1) % edits.size();
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["worst_cpu_ms"] = worstCpu * 1000;
}
BENCHMARK_CAPTURE(BM_StudioEdit, pal_200_oklab, mmOklab)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StudioEdit, pal_200_ciede2000, mmCiede2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
