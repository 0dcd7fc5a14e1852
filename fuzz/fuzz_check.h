#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// What the fuzz targets share: a failed property aborts, so libFuzzer keeps the input.
namespace fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

inline std::string Hex(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(value));
    return buffer;
}

} // namespace fuzz

// The message is built only when the check fails: passing checks run on every row and entry.
#define CHECK(ok, what)                                                                            \
    do {                                                                                           \
        if (!(ok))                                                                                 \
            fuzz::Fail(what);                                                                      \
    } while (false)
