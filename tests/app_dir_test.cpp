#include "core/app_dir.h"
#include "core/palette/palette_file.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace velloran;
using velloran::testing::TempDir;

namespace fs = std::filesystem;

namespace {

// Puts the current directory back even when an assertion ends the test early.
class CurrentDirectoryGuard {
public:
    CurrentDirectoryGuard() : saved_(fs::current_path()) {}
    ~CurrentDirectoryGuard() { fs::current_path(saved_); }
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

private:
    fs::path saved_;
};

TEST(AppDir, IsAbsoluteAndEndsWithOneSeparator) {
    const fs::path dir = AppDir();
    const auto& text = dir.native();
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(text.back(), fs::path::preferred_separator) << dir;
    if (text.size() > 1) {
        EXPECT_NE(text[text.size() - 2], fs::path::preferred_separator) << dir;
    }
}

// The build places the palette beside the executable, so finding it there
// shows AppDir is the executable's directory.
TEST(AppDir, HoldsThePaletteBesideTheExecutable) {
    EXPECT_TRUE(fs::is_regular_file(AppDir() += PaletteFileName)) << AppDir();
}

TEST(AppDir, DoesNotFollowTheCurrentDirectory) {
    const fs::path before = AppDir();
    TempDir elsewhere;
    CurrentDirectoryGuard guard;
    fs::current_path(elsewhere.path());
    EXPECT_EQ(AppDir(), before);
}

} // namespace
