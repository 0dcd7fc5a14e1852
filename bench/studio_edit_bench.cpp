#include "studio/bar_editor.h"
#include "studio/bar_view.h"
#include "studio/output_panel.h"
#include "studio/palette_grid.h"
#include "studio/studio_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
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

// A window showing a 200-line bar of three stops (06, 3A, 71) in the mode under the rule, or
// nullptr with the benchmark skipped when the bar was not made.
std::unique_ptr<StudioWindow> BarWindow(benchmark::State& state, BarMode mode, MatchMethod rule) {
    auto window = std::make_unique<StudioWindow>();
    window->show();
    while (!window->windowHandle()->isExposed())
        QCoreApplication::processEvents();
    Project project;
    project.bar.stops = {
        {CodeChoice(0x06), 0.0}, {CodeChoice(0x3A), 50.0}, {CodeChoice(0x71), 100.0}};
    project.bar.lines = 200;
    project.bar.mode = mode;
    project.rule = rule;
    window->Document().Edit("Bar", project);
    QCoreApplication::processEvents();
    // Without the palette beside the program, or with no bar made, only a message would be timed.
    const QString problem = window->statusBar()->currentMessage();
    if (!problem.isEmpty() || window->findChild<OutputPanel*>()->Text().isEmpty()) {
        state.SkipWithError(qPrintable("the bar was not made: " + problem));
        return nullptr;
    }
    return window;
}

// How long the window leaves input waiting: the longest gap between two turns of its event
// loop while edits arrive as input does (the Lines arrow up and down, a stop moved there and
// back), each iteration one edit until its result is painted. A timer that fires on every turn
// marks the turns.
void BM_StudioStall(benchmark::State& state, BarMode mode, MatchMethod rule) {
    const std::unique_ptr<StudioWindow> window = BarWindow(state, mode, rule);
    if (!window)
        return;
    PaintCounter counter;
    window->findChild<BarView*>()->installEventFilter(&counter);
    auto* lines = Named<QSpinBox>(*window, "Lines");
    auto* editor = window->findChild<BarEditor*>();
    const std::vector<std::function<void()>> edits = {
        [=] { lines->stepBy(1); },
        [=] { lines->stepBy(-1); },
        [=] { emit editor->StopMoved(1, 40); },
        [=] { emit editor->StopMoved(1, 50); },
    };
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastTurn = Clock::now();
    double stall = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        stall = std::max(stall, std::chrono::duration<double>(now - lastTurn).count());
        lastTurn = now;
    });
    std::size_t next = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const int paints = counter.paints;
        QTimer::singleShot(0, edits[next]);
        lastTurn = Clock::now();
        heartbeat.start(0);
        while (counter.paints == paints)
            QCoreApplication::processEvents();
        heartbeat.stop();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        next = (next + 1) % edits.size();
    }
    state.counters["stall_ms"] = stall * 1000;
}
BENCHMARK_CAPTURE(BM_StudioStall, pal_200_ciede2000, BarMode::Pal, mmCiede2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StudioStall, dither_200_ciede2000, BarMode::Dither, mmCiede2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Each iteration is one edit, timed from the control's signal until the window has painted it.
// Besides the mean, the worst edit's wall time and, as other jobs on the machine stretch that,
// its processor time.
void BM_StudioEdit(benchmark::State& state, MatchMethod rule) {
    const std::unique_ptr<StudioWindow> owned = BarWindow(state, BarMode::Pal, rule);
    if (!owned)
        return;
    StudioWindow& window = *owned;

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
