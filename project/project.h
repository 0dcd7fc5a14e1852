#pragma once

#include "core/gradient/gradient_run.h"
#include "core/raster/bar_modes.h"
#include "core/raster/video_system.h"
#include "project/color_choice.h"
#include "project/palette_choice.h"

#include <initializer_list>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velloran {

// A stop of a bar: a colour at a position in percent of the bar, or left for the bar to place.
struct BarStop {
    ColorChoice color;
    std::optional<double> position;

    bool operator==(const BarStop&) const = default;
};

// A number of lines or steps: 2-401, the window's steps. The type holds the range: a value from
// a person or a file is checked where it is read (From), so nothing after checks it again.
class StepCount {
public:
    static constexpr int Least = 2;
    static constexpr int Most = 401;

    // Throws std::out_of_range outside Least-Most: the caller's mistake, not the user's.
    constexpr StepCount(int count) : count_(count) { // NOLINT(google-explicit-constructor)
        if (count < Least || count > Most)
            throw std::out_of_range("a step count of " + std::to_string(count));
    }
    // nullopt outside Least-Most.
    static std::optional<StepCount> From(long long count) {
        return count < Least || count > Most ? std::nullopt : std::optional(StepCount(int(count)));
    }

    constexpr operator int() const { return count_; } // NOLINT(google-explicit-constructor)

private:
    int count_;
};

// A bar's stops: two or more, as a bar runs from one colour to another. The type holds that: it
// is made of two or more, and gives a stop up only while more than two are left, so nothing after
// checks it again. Each stop may change in place; stop_operations.h keeps them in order.
class BarStops {
public:
    // Throws std::length_error for fewer than two: the caller's mistake, not the user's.
    BarStops(std::initializer_list<BarStop> stops) : BarStops(std::vector<BarStop>(stops)) {}
    // nullopt for fewer than two.
    static std::optional<BarStops> From(std::vector<BarStop> stops) {
        if (stops.size() < 2)
            return std::nullopt;
        return BarStops(std::move(stops));
    }

    std::size_t size() const { return stops_.size(); }
    BarStop& operator[](std::size_t i) { return stops_[i]; }
    const BarStop& operator[](std::size_t i) const { return stops_[i]; }
    const BarStop& front() const { return stops_.front(); }
    const BarStop& back() const { return stops_.back(); }
    auto begin() { return stops_.begin(); }
    auto end() { return stops_.end(); }
    auto begin() const { return stops_.begin(); }
    auto end() const { return stops_.end(); }

    // The stop put before index (size() for last); where it was taken from.
    void Insert(std::size_t index, const BarStop& stop) {
        stops_.insert(stops_.begin() + std::ptrdiff_t(index), stop);
    }
    // False, and nothing taken, while only two are left.
    bool Remove(std::size_t index) {
        if (stops_.size() <= 2)
            return false;
        stops_.erase(stops_.begin() + std::ptrdiff_t(index));
        return true;
    }

    bool operator==(const BarStops&) const = default;

private:
    explicit BarStops(std::vector<BarStop> stops) : stops_(std::move(stops)) {
        if (stops_.size() < 2)
            throw std::length_error("a bar of " + std::to_string(stops_.size()) + " stops");
    }

    std::vector<BarStop> stops_;
};

// Every input of a raster bar.
struct BarDesign {
    BarStops stops{{CodeChoice(0x06), 0.0}, {CodeChoice(0x71), 100.0}};
    BarMode mode = BarMode::Nearest;
    std::optional<ColorChoice> above; // pal only; none: line 0 shows unmixed
    StepCount lines = 16;
    int flicker = BarModeOptions{}.flicker; // interlace only, 0-255
    bool mirror = false;

    bool operator==(const BarDesign&) const = default;
};

enum class FadeLayout { ByStep, ByColour };

// The source formats first, then the others; prg is the Plus/4 program that shows the bar.
enum class OutputFormat {
    Line,
    Commas,
    Acme,
    Ca65,
    Kickass,
    Tass64,
    Dasm,
    C,
    Bin,
    Prg,
    Preview,
    Json
};

// Every input of a fade table besides the rule, space and palette.
struct FadeDesign {
    std::vector<int> codes = [] { // the colours faded, in order; all by default
        std::vector<int> all(PaletteSize);
        std::iota(all.begin(), all.end(), 0);
        return all;
    }();
    ColorChoice to = CodeChoice(0x00);
    StepCount steps = 8;
    FadeLayout layout = FadeLayout::ByStep;
    bool keepHue = false;

    bool operator==(const FadeDesign&) const = default;
};

// How the tables are written. A format keeps the settings it cannot use, for when it changes
// back; they are left out of its output.
struct OutputSettings {
    OutputFormat format = OutputFormat::Line;
    std::string label;   // empty: the table's own name
    std::string segment; // empty: the current one
    bool align = false;
    bool lower = false;
    // The raster routine, in prg or around an assembler's tables: the raster line of the bar's
    // first line (none: the bar centred on the lines the system's screen shows), the code of
    // every other line, and the television system it runs on.
    bool routine = false; // an assembler's tables come with the routine
    std::optional<int> rasterLine;
    int outside = 0;
    VideoSystem video = VideoSystem::Pal;

    bool operator==(const OutputSettings&) const = default;
};

// A bar and a fade table with what they share, as a `.velloran` file keeps them. The values are
// valid ones: text is parsed where a person or a file gave it.
struct Project {
    BarDesign bar;
    FadeDesign fade;
    PaletteChoice palette;
    OutputSettings output;
    MatchMethod rule = mmKeepTrack;
    Interpolation space = Interpolation::Exact;

    bool operator==(const Project&) const = default;
};

} // namespace velloran
