// Runs the gradient on inputs decoded from arbitrary bytes, far outside what the window passes,
// and checks every row as it arrives. Any violated property aborts.
//
// Input layout (little-endian, missing bytes read as zero):
//   byte 0      flags: bit 0 commas; bits 1-2 palette mode; bit 3 idealHeight is any negative
//               number; bit 4 stepHeight is any number; bit 5 method is any number; bit 6
//               interpolation in Oklab
//   bytes 1-24  start, finish, steps, idealHeight, stepHeight, method (4 bytes each)
//   then        the palette: mode 0, 128 entries; mode 1, a count byte and 1-8 entries repeated;
//               mode 2, all black; mode 3, one entry repeated
// Without its flag idealHeight is -2..600, stepHeight -600..600 and method 0..7 (every rule and
// one unknown), which keeps a run short (at most 601 rows) while reaching every failure the run
// has.

#include "core/colour/color.h"
#include "core/colour/color_difference.h"
#include "core/colour/color_spaces.h"
#include "core/error.h"
#include "core/gradient/gradient_run.h"
#include "core/matching/palette_matching.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <string>

namespace {

using fuzz::Fail;
using fuzz::Hex;

using velloran::Error;
using velloran::PaletteSize;
using velloran::RowResult;
using velloran::RunInputs;
using velloran::TColor;
using velloran::TPalette;

constexpr const char* kDivideByZero = "Floating point division by zero";
constexpr const char* kInvalidOperation = "Invalid floating point operation";

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t Word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t(Byte()) << (8 * i);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

RunInputs Decode(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    const std::uint8_t flags = in.Byte();
    RunInputs run;
    run.commas = (flags & 1) != 0;
    run.start = in.Word();
    run.finish = in.Word();
    run.steps = static_cast<std::int32_t>(in.Word());
    const std::uint32_t ideal = in.Word();
    run.idealHeight = (flags & 8) != 0 ? static_cast<std::int32_t>(ideal | 0x80000000u)
                                       : static_cast<std::int32_t>(ideal % 603u) - 2;
    const std::uint32_t step = in.Word();
    run.stepHeight = (flags & 16) != 0 ? static_cast<std::int32_t>(step)
                                       : static_cast<std::int32_t>(step % 1201u) - 600;
    const std::uint32_t method = in.Word();
    run.method = static_cast<velloran::MatchMethod>((flags & 32) != 0 ? method : method % 8u);
    run.space = (flags & 64) != 0 ? velloran::Interpolation::Oklab : velloran::Interpolation::Exact;

    switch ((flags >> 1) & 3) {
    case 0:
        for (TColor& entry : run.palette)
            entry = in.Word();
        break;
    case 1: {
        TColor cycle[8];
        const int count = 1 + in.Byte() % 8;
        for (int j = 0; j < count; ++j)
            cycle[j] = in.Word();
        for (int j = 0; j < PaletteSize; ++j)
            run.palette[j] = cycle[j % count];
        break;
    }
    case 2:
        run.palette.fill(0);
        break;
    default:
        run.palette.fill(in.Word());
        break;
    }
    return run;
}

// The checker's own branches teach the fuzzer nothing about the core and its comparison hooks
// would dominate the run time, so only the core and the decoder are traced.
#if defined(__clang__)
#define NOT_TRACED __attribute__((no_sanitize("coverage")))
#else
#define NOT_TRACED
#endif

// The perceptual rules by their distances alone, entry after entry: no prepared palette, no
// skipped entries. The distances themselves are tested against published values.
NOT_TRACED double PerceptualDistance(std::int64_t method, TColor target, TColor entry) {
    switch (method) {
    case velloran::mmRedmean:
        return velloran::RedmeanDistance(target, entry);
    case velloran::mmOklab:
        return velloran::SquaredDistance(velloran::OklabFromColor(target),
                                         velloran::OklabFromColor(entry));
    case velloran::mmCiede2000:
        return velloran::DeltaE00(target, entry);
    default:
        return velloran::HyabDistance(velloran::CieLabFromColor(target),
                                      velloran::CieLabFromColor(entry));
    }
}

// The matching rules written out again: the window's with 64-bit arithmetic and no shared
// helpers, the perceptual ones as a plain search.
NOT_TRACED int ReferenceNearest(TColor target, const TPalette& palette, std::int64_t method) {
    if (method < 0 || method > 6)
        return -1;
    if (method > 2) {
        int found = 0;
        double best = PerceptualDistance(method, target, palette[0]);
        for (int j = 1; j < PaletteSize; ++j) {
            const double d = PerceptualDistance(method, target, palette[j]);
            if (d < best) {
                best = d;
                found = j;
            }
        }
        return found;
    }
    const auto channel = [](TColor c, int shift) {
        return std::int64_t((c >> shift) & 0xFF);
    };
    const std::int64_t r = channel(target, 0), g = channel(target, 8), b = channel(target, 16);
    const auto abs = [](std::int64_t x) {
        return x < 0 ? -x : x;
    };
    const auto penalty = [&](std::int64_t p, std::int64_t t, std::int64_t weight) {
        return p == t ? 0 : abs(2 * (p - t) * weight);
    };
    std::int64_t best = method == 0 ? 1000 : 200000;
    int found = -1;
    // Raw pointer: std::array's operator[] is a traced out-of-line call in this build.
    const TColor* entries = palette.data();
    for (int j = 0; j < PaletteSize; ++j) {
        const std::int64_t pr = channel(entries[j], 0), pg = channel(entries[j], 8),
                           pb = channel(entries[j], 16);
        std::int64_t score = 0;
        if (method == 0)
            score = abs((pr - r) + (pg - g) + (pb - b));
        else if (method == 1)
            score = (pr - r) * (pr - r) + (pg - g) * (pg - g) + (pb - b) * (pb - b);
        else
            score = penalty(pr, r, g + b) + penalty(pg, g, r + b) + penalty(pb, b, g + r);
        if (score < best) {
            best = score;
            found = j;
        }
    }
    return found;
}

// The row arithmetic written out again: 80-bit extended throughout, except that each channel's
// start and change per row are held as doubles; every conversion to an integer rounds to
// nearest, ties to even. Each quantity is set up only where the run computes it without
// failing, and asked for only there, so nothing here divides by zero.
class ReferenceRows {
public:
    explicit ReferenceRows(const RunInputs& in) {
        if (in.idealHeight <= 0)
            return;
        for (int c = 0; c < 3; ++c) {
            const int shift = 8 * c;
            start_[c] = double((in.start >> shift) & 0xFF);
            perRow_[c] = static_cast<double>((Extended((in.finish >> shift) & 0xFF) - start_[c]) /
                                             Extended(in.idealHeight));
        }
        if (in.steps != 1 && in.stepHeight != 0)
            rowsPerStep_ = Extended(in.stepHeight) / (Extended(in.steps) - 1);
        if (in.space == velloran::Interpolation::Oklab) {
            oklab_ = true;
            from_ = velloran::OklabFromColor(in.start);
            to_ = velloran::OklabFromColor(in.finish);
            height_ = in.idealHeight;
            stepsLess1_ = double(in.steps) - 1;
        }
    }

    // In Oklab: the straight line from start to finish, at row / idealHeight for a row's ideal
    // colour and at step / (steps - 1) for a step's colour.
    NOT_TRACED TColor Ideal(std::int64_t row) const {
        if (oklab_)
            return OklabAt(double(row) / height_);
        return ExactIdeal(row);
    }
    NOT_TRACED TColor Stepped(std::int64_t step) const {
        if (oklab_)
            return OklabAt(double(step) / stepsLess1_);
        return ExactStepped(step);
    }
    bool oklab() const { return oklab_; }

    NOT_TRACED TColor ExactIdeal(std::int64_t row) const {
        std::int64_t channel[3];
        for (int c = 0; c < 3; ++c)
            channel[c] = std::llrint(Extended(row) * perRow_[c] + start_[c]);
        return Compose(channel);
    }
    NOT_TRACED std::int64_t Step(std::int64_t row) const {
        return std::llrint(Extended(row) / rowsPerStep_);
    }
    NOT_TRACED TColor ExactStepped(std::int64_t step) const {
        std::int64_t channel[3];
        for (int c = 0; c < 3; ++c)
            channel[c] = std::llrint(rowsPerStep_ * (Extended(step) * perRow_[c]) + start_[c]);
        return Compose(channel);
    }

private:
    using Extended = long double;
    static_assert(std::numeric_limits<Extended>::digits == 64, "needs x87 extended precision");

    static TColor Compose(const std::int64_t (&channel)[3]) {
        return static_cast<TColor>(channel[2] * 65536 + channel[1] * 256 + channel[0]);
    }

    NOT_TRACED TColor OklabAt(double t) const {
        return velloran::ColorFromOklab({from_.l + t * (to_.l - from_.l),
                                         from_.a + t * (to_.a - from_.a),
                                         from_.b + t * (to_.b - from_.b)});
    }

    double start_[3] = {};
    double perRow_[3] = {};
    Extended rowsPerStep_ = 1;
    bool oklab_ = false;
    velloran::Lab from_, to_;
    double height_ = 1;
    double stepsLess1_ = 1;
};

std::string Describe(const RunInputs& in) {
    return "start " + Hex(in.start) + " finish " + Hex(in.finish) + " steps " +
           std::to_string(in.steps) + " idealHeight " + std::to_string(in.idealHeight) +
           " stepHeight " + std::to_string(in.stepHeight) + " method " +
           std::to_string(static_cast<int>(in.method)) + (in.commas ? " commas" : " spaces") +
           (in.space == velloran::Interpolation::Oklab ? " oklab" : "");
}

// What the run must do, worked out from the inputs alone.
struct Expectation {
    bool fails = false;
    bool failsInRowZero = false; // after onIdeal(0), before onRow(0); else before any row
    const char* message = "";
    int code = 0;
};

Expectation Expect(const RunInputs& in) {
    Expectation e;
    const auto fail = [&](bool inRowZero, bool invalid) {
        e.fails = true;
        e.failsInRowZero = inRowZero;
        e.message = invalid ? kInvalidOperation : kDivideByZero;
        e.code = invalid ? velloran::ErrorCode::InvalidOp : velloran::ErrorCode::ZeroDivide;
    };
    if (in.idealHeight == 0) // red's change per row is divided first: 0/0 is invalid
        fail(false, velloran::GetR(in.start) == velloran::GetR(in.finish));
    else if (in.idealHeight > 0 && in.steps == 1) // rows per step: stepHeight / 0
        fail(true, in.stepHeight == 0);
    else if (in.idealHeight > 0 && in.stepHeight == 0) // rows per step 0, row 0 divides 0 by it
        fail(true, true);
    return e;
}

// Checks each callback against the inputs and against the rows before it.
class RunChecker {
public:
    explicit RunChecker(const RunInputs& in) : in_(in), reference_(in) {
        startColor_ = in.start & 0xFFFFFF;
        finishColor_ = in.finish & 0xFFFFFF;
        // The sign of rows per step, stepHeight / (steps - 1), sets which way the steps go.
        const std::int64_t denominator = std::int64_t(in.steps) - 1;
        direction_ = (in.stepHeight > 0) == (denominator > 0) ? 1 : -1;
    }

    NOT_TRACED void OnIdeal(std::int32_t row, TColor ideal) {
        CHECK(!idealPending_ && row == nextRow_, "onIdeal(" + std::to_string(row) +
                                                     ") out of order; expected row " +
                                                     std::to_string(nextRow_) + Where());
        CHECK(row <= in_.idealHeight,
              "row " + std::to_string(row) + " beyond idealHeight" + Where());
        CHECK(ideal <= 0xFFFFFF, "ideal colour " + Hex(ideal) + " has bits above 23" + Where());
        // A straight line in Oklab need not run straight in each sRGB channel.
        for (int shift = 0; shift < 24 && !reference_.oklab(); shift += 8) {
            const std::int32_t c = (ideal >> shift) & 0xFF, s = (startColor_ >> shift) & 0xFF,
                               f = (finishColor_ >> shift) & 0xFF;
            CHECK((s <= c && c <= f) || (f <= c && c <= s),
                  "ideal colour " + Hex(ideal) + " leaves the range of start and finish" + Where());
            if (row > 0) {
                const std::int32_t before = (lastIdeal_ >> shift) & 0xFF;
                CHECK(s <= f ? before <= c : before >= c, "ideal colour " + Hex(ideal) +
                                                              " turns back after " +
                                                              Hex(lastIdeal_) + Where());
            }
        }
        CHECK(ideal == reference_.Ideal(row), "ideal colour of row " + std::to_string(row) +
                                                  " is " + Hex(ideal) + ", expected " +
                                                  Hex(reference_.Ideal(row)) + Where());
        if (row == 0)
            CHECK(ideal == startColor_, "ideal colour of row 0 is " + Hex(ideal) + Where());
        if (row == in_.idealHeight)
            CHECK(ideal == finishColor_, "ideal colour of the last row is " + Hex(ideal) + Where());
        lastIdeal_ = ideal;
        idealPending_ = true;
    }

    NOT_TRACED void OnRow(const RowResult& r, const std::string& text) {
        CHECK(idealPending_ && r.row == nextRow_, "onRow(" + std::to_string(r.row) +
                                                      ") without its onIdeal; expected row " +
                                                      std::to_string(nextRow_) + Where());
        CHECK(r.ideal == lastIdeal_, "row result's ideal " + Hex(r.ideal) +
                                         " differs from onIdeal's " + Hex(lastIdeal_) + Where());
        CHECK(r.step == reference_.Step(r.row),
              "row " + std::to_string(r.row) + " is in step " + std::to_string(r.step) +
                  ", expected " + std::to_string(reference_.Step(r.row)) + Where());
        if (r.row == 0)
            CHECK(r.step == 0, "row 0 is in step " + std::to_string(r.step) + Where());
        else
            CHECK(direction_ > 0 ? r.step >= previousStep_ : r.step <= previousStep_,
                  "step goes from " + std::to_string(previousStep_) + " to " +
                      std::to_string(r.step) + " against rows per step's sign" + Where());
        CHECK(r.newStep == (r.step > previousStep_),
              "newStep " + std::to_string(r.newStep) + " for step " + std::to_string(r.step) +
                  " after " + std::to_string(previousStep_) + Where());

        // A step's colour and match depend on the step alone. The steps were checked to be
        // monotonic, so the rows of a step are contiguous and the step before is all to recall.
        if (r.row > 0 && r.step == previousStep_) {
            CHECK(r.stepped == stepColor_, "step " + std::to_string(r.step) + " was " +
                                               Hex(stepColor_) + " and now is " + Hex(r.stepped) +
                                               Where());
        } else {
            CHECK(r.stepped == reference_.Stepped(r.step),
                  "step " + std::to_string(r.step) + " is " + Hex(r.stepped) + ", expected " +
                      Hex(reference_.Stepped(r.step)) + Where());
            stepColor_ = r.stepped;
            // A plain search of a perceptual rule costs a thousand times a row's work: the first
            // steps of each input are checked against it, which over many inputs covers all kinds.
            const int method = static_cast<int>(in_.method);
            if (method < velloran::mmRedmean || method > velloran::mmHyab ||
                perceptualChecks_++ < 8)
                stepMatch_ = ReferenceNearest(r.stepped, in_.palette, method);
            else
                stepMatch_ = r.match;
        }
        if (r.step == 0)
            CHECK(r.stepped == startColor_, "step 0 is " + Hex(r.stepped) + Where());
        CHECK(r.match >= -1 && r.match < PaletteSize, "match " + std::to_string(r.match) + Where());
        CHECK(r.match == stepMatch_, "match " + std::to_string(r.match) + " for " + Hex(r.stepped) +
                                         ", expected " + std::to_string(stepMatch_) + Where());
        const int method = static_cast<int>(in_.method);
        const bool knownMethod = method >= 0 && method <= 6;
        CHECK(r.match != -1 || method == 2 || !knownMethod,
              "no match under method " + std::to_string(method) + Where());
        CHECK(knownMethod || r.match == -1, "a match under unknown method" + Where());

        // The text so far must be the previous text plus this row's entry, if any.
        char entry[8] = "";
        if (r.newStep) {
            const char* separator = r.row == 0 ? "" : in_.commas ? ", " : " ";
            if (r.match < 0)
                std::snprintf(entry, sizeof entry, "%s--", separator);
            else
                std::snprintf(entry, sizeof entry, "%s%02X", separator,
                              static_cast<unsigned>(r.match));
        }
        const std::size_t entryLength = std::strlen(entry);
        CHECK(text.size() == text_.size() + entryLength &&
                  text.compare(0, text_.size(), text_) == 0 &&
                  text.compare(text_.size(), entryLength, entry) == 0,
              "text after row " + std::to_string(r.row) + " is \"" + Tail(text) +
                  "\", expected \"" + Tail(text_ + entry) + "\"" + Where());
        text_.append(entry, entryLength);

        previousStep_ = r.step;
        idealPending_ = false;
        ++nextRow_;
    }

    std::int32_t rowsDone() const { return nextRow_; }
    bool idealPending() const { return idealPending_; }
    const std::string& text() const { return text_; }
    std::string Where() const { return " [" + Describe(in_) + "]"; }

private:
    static std::string Tail(const std::string& s) {
        return s.size() <= 40 ? s : "..." + s.substr(s.size() - 40);
    }

    const RunInputs& in_;
    ReferenceRows reference_;
    TColor startColor_ = 0;
    TColor finishColor_ = 0;
    int direction_ = 1;
    std::int32_t nextRow_ = 0;
    bool idealPending_ = false;
    TColor lastIdeal_ = 0;
    std::int64_t previousStep_ = -1;
    std::string text_;
    TColor stepColor_ = 0;
    int stepMatch_ = -1;
    int perceptualChecks_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RunInputs in = Decode(data, size);
    const Expectation expected = Expect(in);
    RunChecker checker(in);

    std::string result;
    bool returned = false;
    try {
        result = velloran::GradientRun(
            in, [&](std::int32_t row, TColor ideal) { checker.OnIdeal(row, ideal); },
            [&](const RowResult& r, const std::string& text) { checker.OnRow(r, text); });
        returned = true;
    } catch (const Error& e) {
        CHECK(expected.fails, std::string("failed with \"") + e.what() + "\"" + checker.Where());
        CHECK(std::strcmp(e.what(), expected.message) == 0 && e.code() == expected.code,
              std::string("failed with \"") + e.what() + "\" (code " + std::to_string(e.code()) +
                  "), expected \"" + expected.message + "\"" + checker.Where());
        CHECK(checker.rowsDone() == 0 && checker.idealPending() == expected.failsInRowZero,
              "failed after " + std::to_string(checker.rowsDone()) + " rows" +
                  (checker.idealPending() ? " and an onIdeal" : "") + checker.Where());
    } catch (const std::exception& e) {
        Fail(std::string("unexpected exception: ") + e.what() + checker.Where());
    } catch (...) {
        Fail("unexpected exception of unknown type" + checker.Where());
    }

    if (returned) {
        CHECK(!expected.fails, std::string("returned instead of failing with \"") +
                                   expected.message + "\"" + checker.Where());
        const std::int32_t rows = in.idealHeight < 0 ? 0 : in.idealHeight + 1;
        CHECK(checker.rowsDone() == rows && !checker.idealPending(),
              "returned after " + std::to_string(checker.rowsDone()) + " rows, expected " +
                  std::to_string(rows) + checker.Where());
        CHECK(result == checker.text(),
              "returned text differs from the last row's" + checker.Where());
    }
    return 0;
}
