#pragma once

#include "core/app_dir.h"
#include "core/colour/color.h"
#include "core/error.h"
#include "core/palette/palette_file.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace velloran::testing {

constexpr TColor Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return b << 16 | g << 8 | r;
}

// Opening a directory as a file: Linux reports EISDIR (21; WebAssembly's C library numbers it
// 31), Windows refuses access.
#if defined(_WIN32)
inline constexpr int DirectoryErrorCode = ErrorCode::AccessDenied;
inline const std::string DirectoryErrorMessage = "File access denied";
#else
inline constexpr int DirectoryErrorCode = EISDIR;
inline const std::string DirectoryErrorMessage = "I/O error " + std::to_string(EISDIR);
#endif

// The palette shipped beside the test program, loaded once.
inline const TPalette& ShippedPalette() {
    static const TPalette palette = [] {
        TPalette p{};
        LoadPalette(AppDir() += PaletteFileName, p);
        return p;
    }();
    return palette;
}

// A fresh directory per test, removed afterwards, so fixture files never leak
// between tests or runs.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Random part: parallel test processes share the temporary directory.
        std::string name = "velloran_test_" + std::to_string(std::random_device{}()) + "_" +
                           std::to_string(counter++);
        if (info)
            name += std::string("_") + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Passes when action throws velloran::Error with exactly this code and text;
// the text is checked whole because it is what the user sees.
template <typename Action>
::testing::AssertionResult ThrowsError(Action&& action, int code, std::string_view message) {
    try {
        action();
    } catch (const Error& e) {
        if (e.code() == code && e.what() == message)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "threw Error(" << e.code() << ", \"" << e.what() << "\"), expected Error(" << code
               << ", \"" << message << "\")";
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "threw a non-Error exception: " << e.what();
    }
    return ::testing::AssertionFailure()
           << "threw nothing, expected Error(" << code << ", \"" << message << "\")";
}

// A whole file's bytes; empty when it cannot be read.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace velloran::testing
