#include "core/gradient/gradient_run.h"

#include "core/colour/color_spaces.h"
#include "core/error.h"
#include "core/gradient/extended.h"
#include "core/palette/code_text.h"

#include <cfloat>
#include <optional>

namespace velloran {

namespace {

TColor Compose(std::int64_t red, std::int64_t green, std::int64_t blue) {
    return static_cast<TColor>(blue * 65536 + green * 256 + red);
}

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

template <typename Extended>
std::string RunRows(const RunInputs& in, const StepMatcher& match, const IdealHandler& onIdeal,
                    const RowHandler& onRow) {
    const auto channel = [&](std::int32_t (*get)(TColor)) {
        const double s = get(in.start);
        const auto perRow =
            static_cast<double>(Divide<Extended>(Extended(get(in.finish)) - s, in.idealHeight));
        return Channel<Extended>{s, perRow};
    };
    // Red first: it decides which error a zero height raises.
    const auto red = channel(GetR), green = channel(GetG), blue = channel(GetB);

    const auto exact = [](const Channel<Extended>& c, Extended rows) {
        return Round(rows * c.perRow + c.start);
    };
    const auto stepped = [](const Channel<Extended>& c, Extended rowsPerStep, std::int64_t k) {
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
            rowsPerStep = Divide<Extended>(in.stepHeight, Extended(in.steps) - 1);
        const std::int64_t step = Round(Divide<Extended>(i, rowsPerStep));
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

template <typename Type>
std::string Rows(const RunInputs& in, const StepMatcher& match, const IdealHandler& onIdeal,
                 const RowHandler& onRow) {
    return RunRows<Type>(in, match, onIdeal, onRow);
}

// The hardware's rows, flattened: Round and Divide, when called, take their extended values
// through memory, which costs more than their arithmetic. The software type's are not: flattened,
// they took five minutes to build, twelve times as long as the rest of this file, and ran slower.
#if LDBL_MANT_DIG == 64
template <>
[[gnu::flatten]] std::string Rows<long double>(const RunInputs& in, const StepMatcher& match,
                                               const IdealHandler& onIdeal,
                                               const RowHandler& onRow) {
    return RunRows<long double>(in, match, onIdeal, onRow);
}
#endif

} // namespace

template <typename Type>
std::string GradientRunWith(const RunInputs& in, const IdealHandler& onIdeal,
                            const RowHandler& onRow) {
    // Prepared once: the run matches up to 401 steps against the same palette.
    const PaletteMatcher matcher(in.palette, in.method);
    const StepMatcher match = [&](TColor stepped) {
        return matcher.Find(stepped);
    };
    return Rows<Type>(in, match, onIdeal, onRow);
}

template std::string GradientRunWith<SoftwareExtended>(const RunInputs&, const IdealHandler&,
                                                       const RowHandler&);
#if LDBL_MANT_DIG == 64
template std::string GradientRunWith<long double>(const RunInputs&, const IdealHandler&,
                                                  const RowHandler&);
#endif

std::string GradientRun(const RunInputs& in, const IdealHandler& onIdeal, const RowHandler& onRow) {
    return GradientRunWith<Extended>(in, onIdeal, onRow);
}

std::string GradientRunMatching(const RunInputs& in, const StepMatcher& match,
                                const IdealHandler& onIdeal, const RowHandler& onRow) {
    return Rows<Extended>(in, match, onIdeal, onRow);
}

} // namespace velloran
