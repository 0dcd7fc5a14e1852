#pragma once

#include "core/colour/color.h"
#include "core/matching/palette_matching.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velloran {

// How the colours between the two ends are made: the window's exact gradient in RGB, or a
// straight line in Oklab rounded to 8 bits per channel.
enum class Interpolation { Exact, Oklab };

// The defaults are the window's starting choices.
struct RunInputs {
    TColor start = 0x00404040;
    TColor finish = 0x00FFFF80;
    std::int32_t idealHeight = 400; // rows of the exact gradient; the run covers 0..idealHeight
    std::int32_t stepHeight = 400;  // sets the step length only
    std::int32_t steps = 20;
    MatchMethod method = mmKeepTrack;
    bool commas = false;
    TPalette palette{};
    Interpolation space = Interpolation::Exact;
};

struct RowResult {
    std::int32_t row = 0;
    TColor ideal = 0;
    std::int64_t step = 0; // 64-bit: a step count near INT_MIN runs steps below it
    TColor stepped = 0;
    int match = -1;
    bool newStep = false;

    friend bool operator==(const RowResult&, const RowResult&) = default;
};

// One step of a run: its colour and the palette code matched to it, -1 for none.
struct GradientStep {
    TColor stepped = 0;
    int match = -1;

    friend bool operator==(const GradientStep&, const GradientStep&) = default;
};

using IdealHandler = std::function<void(std::int32_t row, TColor ideal)>;
using RowHandler = std::function<void(const RowResult& result, const std::string& textSoFar)>;

// Works out rows 0..idealHeight in order, calling onIdeal with the row's exact
// colour before anything else of the row, then onRow. A failure thus leaves
// exactly the rows reported so far. Returns the result text: the code of each
// step's match, in order, separated by " " or ", ".
// Throws Error with ErrorCode::ZeroDivide or ErrorCode::InvalidOp.
std::string GradientRun(const RunInputs& inputs, const IdealHandler& onIdeal = {},
                        const RowHandler& onRow = {});

// Finds a step colour's palette index: as FindNearest with the run's palette and method.
using StepMatcher = std::function<int(TColor stepped)>;

// The same run, matching each step with match, for callers that run many gradients over one
// prepared palette. A name of its own: GradientRun(inputs, {}) stays unambiguous.
std::string GradientRunMatching(const RunInputs& inputs, const StepMatcher& match,
                                const IdealHandler& onIdeal = {}, const RowHandler& onRow = {});

// The same run in a given extended type: SoftwareExtended, or long double where that is the
// 80-bit format (core/extended.h). GradientRun uses the build's Extended; both exist side by side
// so that they can be compared.
template <typename Extended>
std::string GradientRunWith(const RunInputs& inputs, const IdealHandler& onIdeal,
                            const RowHandler& onRow);

} // namespace velloran
