#include "core/app_dir.h"
#include "core/palette/palette_file.h"
#include "ui/main_window.h"
#include "ui/step_field.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

using namespace velloran;

namespace {

// One whole run as the user starts it: the core's rows plus painting the
// three strips and writing the result box.
void BM_Recalculate(benchmark::State& state) {
    TfrmVelloran window(AppDir() += PaletteFileName);
    window.seStep->SetValue(static_cast<int>(state.range(0)));
    window.cbMethod->setCurrentIndex(static_cast<int>(state.range(1)));
    for (auto _ : state)
        window.Recalculate();
}
BENCHMARK(BM_Recalculate)
    ->ArgNames({"steps", "method"})
    ->Args({20, 1})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({200, 2});

} // namespace
