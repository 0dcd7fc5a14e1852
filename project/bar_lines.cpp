#include "project/bar_lines.h"

#include "core/colour/color_difference.h"
#include "core/error.h"
#include "core/raster/bar_gradient.h"
#include "project/design_choices.h"

namespace velloran {

BarDifferences Differences(const BarLines& bar) {
    BarDifferences differences;
    differences.lines.resize(bar.targets.size());
    double sum = 0;
    int counted = 0;
    for (std::size_t i = 0; i < bar.targets.size(); ++i)
        if (const std::optional<TColor>& seen = bar.seen[i]) {
            const double difference = DeltaE00(*seen, bar.targets[i]);
            differences.lines[i] = difference;
            sum += difference;
            differences.max = std::max(differences.max.value_or(0), difference);
            ++counted;
        }
    if (counted > 0)
        differences.mean = sum / counted;
    return differences;
}

namespace {

std::vector<ColorStop> PaletteStops(const BarDesign& bar, const TPalette& palette) {
    std::vector<ColorStop> stops;
    stops.reserve(bar.stops.size());
    for (const BarStop& stop : bar.stops)
        stops.push_back({stop.color.ColorIn(palette), stop.position});
    return stops;
}

// The first half read backwards after it, as many lines as the bar has.
template <typename Line> void Mirror(std::vector<Line>& half, int lines) {
    for (int line = int(half.size()); line < lines; ++line)
        half.push_back(half[std::size_t(lines - 1 - line)]);
}

} // namespace

std::vector<ColorStop> DesignStops(const BarDesign& bar, const TPalette& palette) {
    const std::vector<ColorStop> stops = PaletteStops(bar, palette);
    return bar.mirror ? MirroredStops(stops) : stops;
}

int StopSpan(const BarDesign& bar) {
    return bar.mirror ? (bar.lines + 1) / 2 : int(bar.lines);
}

BarModeOptions DesignModeOptions(const Project& project, const TPalette& palette) {
    BarModeOptions options;
    options.mode = project.bar.mode;
    options.method = project.rule;
    if (project.bar.mode == BarMode::Pal && project.bar.above)
        options.above = project.bar.above->ColorIn(palette);
    options.flicker = project.bar.flicker;
    return options;
}

const BarPalette& PreparedBarPalette::For(const TPalette& palette, MatchMethod rule) {
    if (!prepared_ || prepared_->method() != rule || palette_ != palette) {
        prepared_.reset();
        prepared_.emplace(palette, rule);
        palette_ = palette;
    }
    return *prepared_;
}

std::optional<BarLines> ComputeBar(const Project& project, const TPalette& palette,
                                   PreparedBarPalette& prepared, const StopToken& stop) {
    if (const std::string problem = ModeRuleProblem(project.bar.mode, project.rule);
        !problem.empty())
        throw Error(ErrorCode::InvalidOp, problem);
    BarInputs inputs;
    inputs.stops = PaletteStops(project.bar, palette);
    inputs.entries = StopSpan(project.bar);
    // A mirrored bar of two lines has room for its first stop alone, at both ends.
    if (inputs.entries == 1)
        inputs.stops.resize(1);
    inputs.method = project.rule;
    inputs.space = project.space;
    inputs.palette = palette;
    BarLines bar;
    std::vector<int> nearest;
    for (const BarEntry& entry : BarGradient(inputs)) {
        bar.targets.push_back(entry.target);
        nearest.push_back(entry.match);
    }
    Mirror(bar.targets, project.bar.lines);
    Mirror(nearest, project.bar.lines);
    const BarModeOptions mode = DesignModeOptions(project, palette);
    if (mode.mode == BarMode::Nearest) {
        bar.codes.codes = std::move(nearest);
    } else {
        std::optional<BarCodes> codes =
            ChooseBarCodes(bar.targets, nearest, prepared.For(palette, project.rule), mode, stop);
        if (!codes)
            return std::nullopt;
        bar.codes = std::move(*codes);
    }
    bar.seen = SeenColors(bar.codes, palette, mode);
    return bar;
}

} // namespace velloran
