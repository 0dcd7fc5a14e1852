#include "core/app_dir.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#elif defined(__EMSCRIPTEN__)
#include <cstdlib>
#include <emscripten/emscripten.h>

// Under node the program is its script, a real file. A page's program is at the root of its own
// file system, where the page's build puts the palette.
// clang-format off
EM_JS(char*, velloran_script_path, (), {
    return allocateUTF8(typeof process === 'object' ? process.argv[1] : '/velloran');
});
// clang-format on
#endif

#include <string>
#include <system_error>

namespace velloran {

namespace {

std::filesystem::path ExecutablePath() {
#if defined(_WIN32)
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            throw std::system_error(int(GetLastError()), std::system_category());
        if (length < buffer.size())
            return buffer.substr(0, length);
        buffer.resize(buffer.size() * 2);
    }
#elif defined(__APPLE__)
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::string buffer(size, '\0');
    _NSGetExecutablePath(buffer.data(), &size);
    return std::filesystem::canonical(buffer.c_str());
#elif defined(__EMSCRIPTEN__)
    char* script = velloran_script_path();
    std::filesystem::path path(script);
    std::free(script);
    return path;
#else
    return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

} // namespace

std::filesystem::path AppDir() {
    // remove_filename keeps the separator, and a root directory keeps its one.
    return ExecutablePath().remove_filename();
}

} // namespace velloran
