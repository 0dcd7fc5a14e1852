#include "core/gradient/fade_table.h"
#include "studio/panels/output_panel.h"
#include "studio/studio_window.h"
#include "studio/views/bar_editor.h"
#include "studio/views/bar_view.h"
#include "studio/views/palette_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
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

using Clock = std::chrono::steady_clock;

// Counts the bar view's paints of the exact result of the project as it stands, so that an
// edit's time runs until the view shows its codes.
class ExactPaints : public QObject {
public:
    explicit ExactPaints(const StudioWindow& window) : window_(window) {}
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint && !window_.Working();
        return false;
    }

private:
    const StudioWindow& window_;
};

// When the last pointer move reached the widget, and how many have.
class Moves : public QObject {
public:
    int count = 0;
    Clock::time_point last;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            ++count;
            last = Clock::now();
        }
        return false;
    }
};

// How long the window left input waiting: the longest gap between two turns of its event loop,
// which a timer firing every millisecond marks. Not on every turn: a timer of 0 keeps the loop
// spinning, which takes a core from the workers as the user's idle window does not.
class Stalls {
public:
    Stalls() {
        turns_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&turns_, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
            last_ = now;
        });
    }
    void Start() {
        last_ = Clock::now();
        turns_.start(1);
    }
    void Stop() { turns_.stop(); }
    double LongestMs() const { return longest_ * 1000; }

private:
    QTimer turns_;
    Clock::time_point last_;
    double longest_ = 0;
};

template <typename Control> Control* Named(const QWidget& window, const QString& name) {
    for (auto* control : window.findChildren<Control*>())
        if (control->accessibleName() == name)
            return control;
    return nullptr;
}

// One edit of the studio as its own controls send it: moving, recolouring, adding and removing
// a stop, changing the lines and mirroring. The cycle ends where it began, and passes no state
// twice: the window keeps its last few results, and only their undo and redo should find them.
std::vector<std::function<void()>> EditCycle(StudioWindow& window) {
    auto* editor = window.findChild<BarEditor*>();
    auto* grid = window.findChild<PaletteGrid*>();
    auto* lines = Named<QSpinBox>(window, "Lines");
    auto* mirror = Named<QCheckBox>(window, "Mirror the stops");
    QAction* remove = nullptr;
    for (auto* action : window.findChildren<QAction*>())
        if (action->text() == "&Delete stop")
            remove = action;
    return {
        [=] { emit editor->StopMoved(1, 40); },
        [=] { emit grid->ColorPicked(0x55); },
        [=] { emit editor->StopAdded(*ParseColorChoice("#E08040"), 75); },
        [=] { lines->setValue(199); },
        [=] { mirror->setChecked(true); },
        [=] { emit editor->StopMoved(1, 50); },
        [=] { emit grid->ColorPicked(0x3A); },
        [=] {
            emit editor->StopSelected(2);
            remove->trigger();
        },
        [=] { lines->setValue(200); },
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
    while (window->Working())
        QCoreApplication::processEvents();
    // Without the palette beside the program, or with no bar made, only a message would be timed.
    const QString problem = window->statusBar()->currentMessage();
    if (!problem.isEmpty() || window->findChild<OutputPanel*>()->Text().isEmpty()) {
        state.SkipWithError(qPrintable("the bar was not made: " + problem));
        return nullptr;
    }
    return window;
}

// Each iteration is one edit, timed from the control's signal until the view has painted its
// exact codes. Besides the mean, the worst edit's wall time and, as other jobs on the machine
// stretch that, its processor time (both of the studio's threads), and how long the window left
// input waiting meanwhile.
void BM_StudioEdit(benchmark::State& state, BarMode mode, MatchMethod rule) {
    const std::unique_ptr<StudioWindow> window = BarWindow(state, mode, rule);
    if (!window)
        return;
    ExactPaints counter(*window);
    window->findChild<BarView*>()->viewport()->installEventFilter(&counter);
    const std::vector<std::function<void()>> edits = EditCycle(*window);
    Stalls stalls;
    std::size_t next = 0;
    double worst = 0;
    double worstCpu = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::clock_t startCpu = std::clock();
        const int paints = counter.paints;
        // Delivered by the event loop, as input is.
        QTimer::singleShot(0, edits[next]);
        stalls.Start();
        while (counter.paints == paints)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        stalls.Stop();
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        worst = std::max(worst, took.count());
        worstCpu = std::max(worstCpu, double(std::clock() - startCpu) / CLOCKS_PER_SEC);
        next = (next + 1) % edits.size();
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["worst_cpu_ms"] = worstCpu * 1000;
    state.counters["stall_ms"] = stalls.LongestMs();
}
BENCHMARK_CAPTURE(BM_StudioEdit, pal_200_oklab, BarMode::Pal, mmOklab)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StudioEdit, pal_200_ciede2000, BarMode::Pal, mmCiede2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StudioEdit, dither_200_ciede2000, BarMode::Dither, mmCiede2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A stop dragged over the bar as a hand does, a move every 16 ms whatever the codes take: each
// iteration one move. The view shows the nearest codes of each at once and the exact ones as
// they come; stall_ms is the longest the window left input waiting.
void BM_StudioDrag(benchmark::State& state, BarMode mode, MatchMethod rule) {
    const std::unique_ptr<StudioWindow> window = BarWindow(state, mode, rule);
    if (!window)
        return;
    auto* editor = window->findChild<BarEditor*>();
    const QPoint from = editor->StopPoint(1);
    QMouseEvent press(QEvent::MouseButtonPress, from, editor->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(editor, &press);
    Stalls stalls;
    stalls.Start();
    int step = 0;
    for (auto _ : state) {
        // To and fro over the middle half of the bar.
        const int percent = 25 + (step < 50 ? step : 100 - step);
        step = (step + 1) % 100;
        const QPoint to = editor->PositionPoint(percent);
        const auto start = Clock::now();
        QMouseEvent move(QEvent::MouseMove, to, editor->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(editor, &move);
        while (Clock::now() - start < std::chrono::milliseconds(16))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    stalls.Stop();
    QMouseEvent release(QEvent::MouseButtonRelease, from, editor->mapToGlobal(from), Qt::LeftButton,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(editor, &release);
    state.counters["stall_ms"] = stalls.LongestMs();
}
BENCHMARK_CAPTURE(BM_StudioDrag, pal_200_ciede2000, BarMode::Pal, mmCiede2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StudioDrag, dither_200_ciede2000, BarMode::Dither, mmCiede2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same edit as a hand makes it through a real X server: a stop held down and moved by the
// pointer (xdotool, through XTest), each iteration one move, timed from the window's receiving
// the move until the view has painted its exact codes. Run under an X server with
// QT_QPA_PLATFORM=xcb; skipped elsewhere.
void BM_StudioPointer(benchmark::State& state, BarMode mode, MatchMethod rule) {
    if (QGuiApplication::platformName() != "xcb" ||
        QStandardPaths::findExecutable("xdotool").isEmpty()) {
        state.SkipWithError("needs an X server (QT_QPA_PLATFORM=xcb) and xdotool");
        return;
    }
    const std::unique_ptr<StudioWindow> window = BarWindow(state, mode, rule);
    if (!window)
        return;
    window->activateWindow();
    while (!window->isActiveWindow())
        QCoreApplication::processEvents();
    ExactPaints counter(*window);
    window->findChild<BarView*>()->viewport()->installEventFilter(&counter);
    auto* editor = window->findChild<BarEditor*>();
    Moves moves;
    editor->installEventFilter(&moves);
    const auto pointer = [&](const QStringList& arguments) {
        QProcess::execute("xdotool", arguments);
    };
    const QPoint from = editor->mapToGlobal(editor->StopPoint(1));
    pointer({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
    pointer({"mousedown", "1"});
    // Over the middle half of the bar and back to its start, so that no position comes again
    // before the window's few kept results have forgotten it.
    int step = 0;
    for (auto _ : state) {
        const QPoint to = editor->mapToGlobal(editor->PositionPoint(25 + step));
        step = (step + 1) % 50;
        const int received = moves.count;
        QProcess::startDetached("xdotool",
                                {"mousemove", QString::number(to.x()), QString::number(to.y())});
        while (moves.count == received)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const int paints = counter.paints;
        while (counter.paints == paints || window->Working())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - moves.last).count());
    }
    pointer({"mouseup", "1"});
}
BENCHMARK_CAPTURE(BM_StudioPointer, pal_200_oklab, BarMode::Pal, mmOklab)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StudioPointer, pal_200_ciede2000, BarMode::Pal, mmCiede2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Quit while the largest fade is being worked out: each iteration is a window, on the Fades tab,
// closed 10 ms into the fade and gone, timed from the close.
void BM_QuitDuringAFade(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<StudioWindow>();
        window->show();
        Project project;
        project.fade.codes.assign(MaxFadeCodes, 0);
        for (std::size_t i = 0; i < MaxFadeCodes; ++i)
            project.fade.codes[i] = int(i % PaletteSize);
        project.fade.steps = StepCount::Most;
        project.rule = mmCiede2000;
        window->Document().Reset(project, {});
        window->findChild<QTabWidget*>()->setCurrentIndex(1);
        const auto begun = Clock::now();
        while (Clock::now() - begun < std::chrono::milliseconds(10))
            QCoreApplication::processEvents();
        if (!window->Working())
            state.SkipWithError("the fade was done before the close");
        const auto start = Clock::now();
        window->close();
        window.reset();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_QuitDuringAFade)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
