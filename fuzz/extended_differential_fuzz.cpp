// Runs the gradient in the hardware's 80-bit type and in the software one on inputs decoded
// from arbitrary bytes, and aborts where the two differ in any row, the text or the failure.
//
// Input layout: the palette's entries from the front of the input (missing bytes are zero);
// start, finish, steps, step height, ideal height, method and commas from the back. The ideal
// height is -2..120: the runs stay short under the sanitizers and reach every failure the run
// has, and the plain build's differential test covers taller ones.

#include "core/gradient/extended.h"
#include "core/gradient/gradient_run.h"
#include "fuzz/fuzz_check.h"
#include "tests/run_record.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>

static_assert(LDBL_MANT_DIG == 64, "the comparison needs the hardware's 80-bit type");

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velloran;
    FuzzedDataProvider provider(data, size);
    RunInputs in;
    in.start = provider.ConsumeIntegral<TColor>();
    in.finish = provider.ConsumeIntegral<TColor>();
    in.steps = provider.ConsumeIntegral<std::int32_t>();
    in.stepHeight = provider.ConsumeIntegral<std::int32_t>();
    in.idealHeight = provider.ConsumeIntegralInRange<std::int32_t>(-2, 120);
    in.method = MatchMethod(provider.ConsumeIntegral<int>());
    in.commas = provider.ConsumeBool();
    in.palette.fill(0);
    provider.ConsumeData(in.palette.data(), sizeof in.palette);

    const testing::RunRecord native = testing::RecordRun<long double>(in);
    const testing::RunRecord software = testing::RecordRun<SoftwareExtended>(in);
    CHECK(native == software, "native " + testing::FirstDifference(native, software) +
                                  " (software second) [" + testing::Describe(in) + "]");
    return 0;
}
