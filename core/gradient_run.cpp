#include "core/gradient_run.h"

#include "core/code_text.h"
#include "core/color_spaces.h"
#include "core/error.h"

#include <cmath>
#include <limits>
#include <optional>

// The results must match the original machine's to the last bit: its
// arithmetic is 80-bit extended with a 64-bit significand.
static_assert(std::numeric_limits<long double>::digits == 64,
              "Velloran needs long double to be x87 80-bit extended precision "
              "(GCC or Clang on x86 or x86-64); results would silently differ");

namespace velloran {

namespace {

using Extended = long double;

// Division with the extended unit's faults: x/0 and 0/0 are errors, not
// infinities or NaNs.
Extended Divide(Extended dividend, Extended divisor) {
    if (divisor == 0) {
        if (dividend == 0)
            throw Error(ErrorCode::InvalidOp, "Invalid floating point operation");
        throw Error(ErrorCode::ZeroDivide, "Floating point division by zero");
    }
    return dividend / divisor;
}

// Nearest integer, ties to even (the default rounding mode).
std::int64_t Round(Extended x) {
    constexpr Extended limit = 0x1p63L;
    if (!(x > -limit && x < limit))
        throw Error(ErrorCode::InvalidOp, "Invalid floating point operation");
    return std::llrint(x);
}

TColor Compose(std::int64_t red, std::int64_t green, std::int64_t blue) {
    return static_cast<TColor>(blue * 65536 + green * 256 + red);
}

struct Channel {
    double start; // held as doubles, as the original does
    double perRow;
};

// The colour at t on the straight line from one end to the other in Oklab.
class OklabLine {
public:
    OklabLine(TColor from, TColor to) : from_(OklabFromColor(from)), to_(OklabFromColor(to)) {}
    TColor At(double t) const {
        return ColorFromOklab({from_.l + t * (to_.l - from_.l), from_.a + t * (to_.a - from_.a),
                               from_.b + t * (to_.b - from_.b)});
    }

private:
    Lab from_;
    Lab to_;
};

} // namespace

std::string GradientRun(const RunInputs& in, const IdealHandler& onIdeal, const RowHandler& onRow) {
    // Prepared once: the run matches up to 401 steps against the same palette.
    const PaletteMatcher matcher(in.palette, in.method);
    return GradientRunMatching(
        in, [&](TColor stepped) { return matcher.Find(stepped); }, onIdeal, onRow);
}

// Flattened: Round and Divide, when called, take their extended values through memory, which
// costs more than their arithmetic.
[[gnu::flatten]] std::string GradientRunMatching(const RunInputs& in, const StepMatcher& match,
                                                 const IdealHandler& onIdeal,
                                                 const RowHandler& onRow) {
    const auto channel = [&](std::int32_t (*get)(TColor)) {
        const double s = get(in.start);
        return Channel{s,
                       static_cast<double>(Divide(Extended(get(in.finish)) - s, in.idealHeight))};
    };
    // Red first: it decides which error a zero height raises.
    const Channel red = channel(GetR), green = channel(GetG), blue = channel(GetB);

    const auto exact = [](const Channel& c, Extended rows) {
        return Round(rows * c.perRow + c.start);
    };
    const auto stepped = [](const Channel& c, Extended rowsPerStep, std::int64_t k) {
        return Round(rowsPerStep * (Extended(k) * c.perRow) + c.start);
    };

    std::optional<OklabLine> line;
    if (in.space == Interpolation::Oklab)
        line.emplace(in.start, in.finish);

    std::string text;
    Extended rowsPerStep = 0;
    RowResult row;
    for (std::int64_t i = 0; i <= in.idealHeight; ++i) {
        row.row = static_cast<std::int32_t>(i);
        row.ideal = line ? line->At(double(i) / in.idealHeight)
                         : Compose(exact(red, i), exact(green, i), exact(blue, i));
        if (onIdeal)
            onIdeal(row.row, row.ideal);

        // Only after the first row's exact colour: a step count of 1 fails here.
        if (i == 0)
            rowsPerStep = Divide(in.stepHeight, Extended(in.steps) - 1);
        const std::int64_t step = Round(Divide(i, rowsPerStep));
        // Row 0 is always step 0, which starts a step after "step -1".
        row.newStep = i == 0 || step > row.step;
        // Rows of one step share their colour and so their match.
        if (i == 0 || step != row.step) {
            row.step = step;
            row.stepped =
                line ? line->At(double(step) / (double(in.steps) - 1))
                     : Compose(stepped(red, rowsPerStep, step), stepped(green, rowsPerStep, step),
                               stepped(blue, rowsPerStep, step));
            row.match = match(row.stepped);
        }

        if (row.newStep) {
            if (row.step > 0)
                text += in.commas ? ", " : " ";
            // "--" keeps the columns and cannot pass for a code when pasted.
            text += row.match >= 0 ? CodeText(row.match) : "--";
        }
        if (onRow)
            onRow(row, text);
    }
    return text;
}

} // namespace velloran
