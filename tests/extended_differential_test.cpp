#include "core/gradient/extended.h"
#include "core/gradient/gradient_run.h"
#include "run_record.h"

#include <cfloat>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

using namespace velloran;
using velloran::testing::Describe;
using velloran::testing::FirstDifference;
using velloran::testing::RecordRun;
using velloran::testing::RunRecord;

namespace {

#if LDBL_MANT_DIG == 64

// Inputs far beyond the window's, cheap on average: most runs are a few rows tall, some as tall
// as the window's strips and beyond. Step counts, the step height and the method may be
// anything, failures included.
RunInputs RandomInputs(std::mt19937_64& random) {
    const auto below = [&](std::int64_t n) {
        return std::int64_t(random() % std::uint64_t(n));
    };
    const auto any32 = [&] {
        return std::int32_t(std::uint32_t(random()));
    };
    RunInputs in;
    in.start = TColor(random());
    in.finish = TColor(random());
    const std::int64_t tall = below(100);
    in.idealHeight = std::int32_t(tall < 90 ? below(22) - 2 : tall < 99 ? below(603) - 2 : 400);
    const std::int64_t stepHeight = below(10);
    in.stepHeight = std::int32_t(stepHeight < 4   ? in.idealHeight
                                 : stepHeight < 9 ? below(1201) - 600
                                                  : any32());
    const std::int64_t steps = below(10);
    in.steps = std::int32_t(steps < 7 ? below(414) - 3 : steps < 9 ? below(7) - 2 : any32());
    const std::int64_t method = below(20);
    in.method = MatchMethod(method < 17 ? below(3) : method < 19 ? below(9) - 3 : any32());
    in.commas = below(2) == 0;
    for (TColor& entry : in.palette)
        entry = TColor(random());
    return in;
}

// The runs are shared out among shards, each a test of its own, so that a test run on several
// cores compares them side by side. Every shard draws the whole sequence of inputs, which costs
// little beside a run, and compares its share: run n goes to shard n % Shards.
constexpr std::int64_t Shards = 4;

class ExtendedDifferential : public ::testing::TestWithParam<std::int64_t> {};

// The hardware's 80-bit type and the software one must give the same rows, text and failure.
TEST_P(ExtendedDifferential, SoftwareRunsMatchTheHardware) {
    const std::int64_t shard = GetParam();
    std::mt19937_64 random(20261216);
    std::int64_t compared = 0, rows = 0, failures = 0;
    for (std::int64_t run = 0; run < DIFFERENTIAL_RUNS; ++run) {
        const RunInputs in = RandomInputs(random);
        if (run % Shards != shard)
            continue;
        const RunRecord native = RecordRun<long double>(in);
        const RunRecord software = RecordRun<SoftwareExtended>(in);
        ASSERT_TRUE(native == software)
            << "run " << run << " [" << Describe(in) << "]: native "
            << FirstDifference(native, software) << " (software second)";
        ++compared;
        rows += std::int64_t(native.ideals.size());
        failures += native.errorCode != 0;
    }
    RecordProperty("runs", std::to_string(compared));
    RecordProperty("rows", std::to_string(rows));
    std::printf("%lld runs of %lld, %lld rows, %lld failures compared\n",
                static_cast<long long>(compared), static_cast<long long>(DIFFERENTIAL_RUNS),
                static_cast<long long>(rows), static_cast<long long>(failures));
}

INSTANTIATE_TEST_SUITE_P(Shard, ExtendedDifferential, ::testing::Range<std::int64_t>(0, Shards));

#else

TEST(ExtendedDifferential, SoftwareRunsMatchTheHardware) {
    GTEST_SKIP() << "long double is not the 80-bit format here: nothing to compare with";
}

#endif

} // namespace
