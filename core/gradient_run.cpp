#include "core/gradient_run.h"

#include "core/code_text.h"
#include "core/error.h"

#include <cmath>
#include <limits>

// A gradient must come out the same to the last bit wherever it is made, so
// the run computes in 80-bit extended precision (a 64-bit significand).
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
    // Held as doubles, rounded from the extended results: the rows depend on
    // that rounding.
    double start;
    double perRow;
};

} // namespace

std::string GradientRun(const RunInputs& in, const IdealHandler& onIdeal, const RowHandler& onRow) {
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

    std::string text;
    Extended rowsPerStep = 0;
    RowResult row;
    for (std::int64_t i = 0; i <= in.idealHeight; ++i) {
        row.row = static_cast<std::int32_t>(i);
        row.ideal = Compose(exact(red, i), exact(green, i), exact(blue, i));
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
                Compose(stepped(red, rowsPerStep, step), stepped(green, rowsPerStep, step),
                        stepped(blue, rowsPerStep, step));
            row.match = FindNearest(row.stepped, in.palette, in.method);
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
