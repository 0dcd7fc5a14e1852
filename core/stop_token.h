#pragma once

#include <version>

#if defined(__cpp_lib_jthread)
#include <stop_token>
#endif

namespace velloran {

// What a long computation looks at to know that its caller no longer wants it.
#if defined(__cpp_lib_jthread)
using StopToken = std::stop_token;
#else
// A standard library without threads' stop tokens (emscripten's) runs one thread here, where
// nothing can ask a running computation to stop.
class StopToken {
public:
    bool stop_requested() const noexcept { return false; }
};
#endif

} // namespace velloran
