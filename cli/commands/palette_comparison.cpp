#include "cli/arguments/command_inputs.h"
#include "cli/commands/commands.h"
#include "cli/output/output_files.h"
#include "core/palette/code_text.h"
#include "core/palette/palette_measures.h"
#include "project/color_choice.h"

#include <cstdio>
#include <numeric>

namespace velloran {

namespace {

// The codes that differ most: enough to see what changes, few enough to read.
constexpr int kListedCodes = 10;

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

void RunPaletteComparison(const PaletteOptions& options) {
    const TPalette a = LoadChosenPalette(PaletteArgument(options.compare[0]), {});
    const TPalette b = LoadChosenPalette(PaletteArgument(options.compare[1]), {});
    const auto differences = CodeDifferences(a, b);
    const double sum =
        std::accumulate(differences.begin(), differences.end(), 0.0,
                        [](double total, const CodeDifference& d) { return total + d.deltaE00; });
    std::string text = "A: " + options.compare[0] + "\nB: " + options.compare[1] + "\nmean dE00 " +
                       Decimal(sum / PaletteSize) + ", maximum " +
                       Decimal(differences.front().deltaE00) + "\n";
    if (differences.front().deltaE00 == 0)
        text += "no code differs\n";
    else
        text += "code  A        B        dE00\n";
    for (int n = 0; n < kListedCodes && differences[n].deltaE00 > 0; ++n) {
        const int code = differences[n].code;
        text += CodeText(code) + "    " + ColorText(a[code]) + "  " + ColorText(b[code]) + "  " +
                Decimal(differences[n].deltaE00) + "\n";
    }
    WriteOutput(text, options.output);
}

} // namespace velloran
