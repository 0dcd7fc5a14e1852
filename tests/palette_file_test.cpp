#include "core/app_dir.h"
#include "core/error.h"
#include "core/palette/palette_file.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <cstdio>
#include <windows.h>
#else
#include "blocked_on_fifo.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace velloran;
using velloran::testing::DirectoryErrorCode;
using velloran::testing::DirectoryErrorMessage;
using velloran::testing::TempDir;
using velloran::testing::ThrowsError;
using velloran::testing::WriteFile;

namespace fs = std::filesystem;

namespace {

// Different in every entry and never 0, so a skipped, repeated or unstored
// entry shows.
constexpr TColor Entry(int n) {
    return TColor(n + 1) | TColor((n * 7) & 0xFF) << 8 | TColor(255 - n) << 16;
}

std::string LittleEndian(TColor value) {
    return {char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF),
            char(value >> 24 & 0xFF)};
}

// A proper RIFF palette header for 128 entries.
std::string RiffHeader() {
    std::string header = "RIFF" + LittleEndian(PaletteHeaderSize - 8 + 4 * PaletteSize) +
                         "PAL data" + LittleEndian(4 + 4 * PaletteSize);
    header += std::string{0x00, 0x03} + std::string{char(PaletteSize & 0xFF), 0x00};
    return header;
}

std::string Entries(int count) {
    std::string bytes;
    for (int n = 0; n < count; ++n)
        bytes += LittleEndian(Entry(n));
    return bytes;
}

std::string FullFile() {
    return RiffHeader() + Entries(PaletteSize);
}

TPalette ExpectedPalette(int entriesRead) {
    TPalette palette{};
    for (int n = 0; n < entriesRead; ++n)
        palette[n] = Entry(n);
    return palette;
}

// The onEntry calls of a load that read the first entriesRead entries.
std::vector<std::pair<int, TColor>> Seen(int entriesRead) {
    std::vector<std::pair<int, TColor>> seen;
    for (int n = 0; n < entriesRead; ++n)
        seen.emplace_back(n, Entry(n));
    return seen;
}

class PaletteFileTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_.path() / name;
        WriteFile(path, bytes);
        return path;
    }

    // Records every onEntry call in seen_.
    void Load(const fs::path& path) {
        LoadPalette(path, palette_, [this](int n, TColor value) { seen_.emplace_back(n, value); });
    }

    TempDir dir_;
    TPalette palette_{};
    std::vector<std::pair<int, TColor>> seen_;
};

TEST_F(PaletteFileTest, FullFileHandsOverEachEntryBeforeStoringIt) {
    constexpr TColor untouched = 0xDEADBEEF;
    palette_.fill(untouched);
    int next = 0;
    LoadPalette(Write("full.pal", FullFile()), palette_, [&](int n, TColor value) {
        EXPECT_EQ(n, next++);
        EXPECT_EQ(value, Entry(n));
        EXPECT_EQ(palette_[n], untouched) << "entry " << n << " stored before onEntry";
        if (n > 0) {
            EXPECT_EQ(palette_[n - 1], Entry(n - 1)) << "entry " << n - 1 << " not yet stored";
        }
    });
    EXPECT_EQ(next, PaletteSize);
    EXPECT_EQ(palette_, ExpectedPalette(PaletteSize));
}

TEST_F(PaletteFileTest, AnyHeaderLoadsLikeARiffHeader) {
    std::mt19937 random(20240501);
    std::string randomHeader;
    for (int i = 0; i < PaletteHeaderSize; ++i)
        randomHeader += char(random() & 0xFF);
    for (const std::string& header : {randomHeader, std::string(PaletteHeaderSize, '\0'),
                                      std::string(PaletteHeaderSize, 'x')}) {
        palette_ = {};
        seen_.clear();
        Load(Write("header.pal", header + Entries(PaletteSize)));
        EXPECT_EQ(palette_, ExpectedPalette(PaletteSize));
        EXPECT_EQ(seen_, Seen(PaletteSize));
    }
}

// Only a RIFF palette whose data chunk comes first, holding 128 entries or more, has them where
// the window reads them; any other header loads all the same, from bytes that are not its entries.
TEST(WindowLayoutTest, OnlyADataChunkFirstPutsTheEntriesWhereTheWindowReads) {
    EXPECT_TRUE(HasWindowLayout(RiffHeader()));
    EXPECT_TRUE(HasWindowLayout(FullFile()));
    std::string shortData = RiffHeader();
    shortData.replace(16, 4, LittleEndian(4 + 4 * (PaletteSize - 1)));
    const std::pair<const char*, std::string> others[] = {
        {"another chunk first", "RIFF" + LittleEndian(0) + "PAL LIST" + LittleEndian(4) + "INFO" +
                                    RiffHeader().substr(12)},
        {"a data chunk of 127 entries", shortData},
        {"a sound", "RIFF" + LittleEndian(0) + "WAVEdata" + RiffHeader().substr(16)},
        {"a GIMP palette", "GIMP Palette\nName: Plus/4\nColumns: 16\n#\n  0   0   0\t$00\n"},
        {"cut short", RiffHeader().substr(0, PaletteHeaderSize - 1)},
    };
    for (const auto& [name, bytes] : others)
        EXPECT_FALSE(HasWindowLayout(bytes)) << name;
}

TEST_F(PaletteFileTest, DataBeyondTheLastEntryIsIgnored) {
    Load(Write("long.pal", RiffHeader() + Entries(PaletteSize + 40) + "trailing"));
    EXPECT_EQ(palette_, ExpectedPalette(PaletteSize));
    EXPECT_EQ(seen_, Seen(PaletteSize));
}

TEST_F(PaletteFileTest, FlagsByteIsKeptWhileChannelsIgnoreIt) {
    constexpr TColor flagged = 0x80123456;
    std::string bytes = FullFile();
    bytes.replace(PaletteHeaderSize + 4 * 5, 4, LittleEndian(flagged));
    Load(Write("flags.pal", bytes));
    EXPECT_EQ(palette_[5], flagged);
    EXPECT_EQ(seen_.at(5), std::make_pair(5, flagged));
    EXPECT_EQ(GetR(palette_[5]), 0x56);
    EXPECT_EQ(GetG(palette_[5]), 0x34);
    EXPECT_EQ(GetB(palette_[5]), 0x12);
}

TEST_F(PaletteFileTest, ReadOnlyFileLoads) {
    const fs::path path = Write("readonly.pal", FullFile());
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Load(path);
    EXPECT_EQ(palette_, ExpectedPalette(PaletteSize));
}

TEST_F(PaletteFileTest, UnreadableFileIsAccessDenied) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no permission bit that stops reading; a directory gives code 5";
#else
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permission bits";
#endif
    const fs::path path = Write("unreadable.pal", FullFile());
    fs::permissions(path, fs::perms::none);
    EXPECT_TRUE(ThrowsError([&] { Load(path); }, ErrorCode::AccessDenied, "File access denied"));
    EXPECT_TRUE(seen_.empty());
}

// Known colours of the TED model, so a wrong model cannot ship just because the
// generator and the file agree.
TEST_F(PaletteFileTest, ShippedPaletteHoldsThePlus4Colours) {
    ASSERT_NO_THROW(Load(AppDir() += PaletteFileName));
    EXPECT_EQ(seen_.size(), std::size_t(PaletteSize));
    EXPECT_EQ(palette_[0x02], TColor(0x000A0746)); // red, luminance 0
    EXPECT_EQ(palette_[0x46], TColor(0x00EB6D70)); // blue, luminance 4
    EXPECT_EQ(palette_[0x71], TColor(0x00FFFFFF)); // white
    for (int luminance = 0; luminance < 8; ++luminance)
        EXPECT_EQ(palette_[luminance * 16], TColor(0)) << "black at luminance " << luminance;
}

// A file that ends early keeps the entries before the end and leaves the rest 0.
struct TruncatedCase {
    std::size_t bytes;
    int entriesRead;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TruncatedCase& c, std::ostream* os) {
    *os << c.bytes << " bytes";
}

class TruncatedPaletteFileTest : public PaletteFileTest,
                                 public ::testing::WithParamInterface<TruncatedCase> {};

TEST_P(TruncatedPaletteFileTest, ReadsBeyondEndAfterTheCompleteEntries) {
    const auto [bytes, entriesRead] = GetParam();
    const fs::path path = Write("short.pal", FullFile().substr(0, bytes));
    EXPECT_TRUE(
        ThrowsError([&] { Load(path); }, ErrorCode::ReadBeyondEnd, "Read beyond end of file"));
    EXPECT_EQ(seen_, Seen(entriesRead));
    EXPECT_EQ(palette_, ExpectedPalette(entriesRead));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TruncatedPaletteFileTest,
                         ::testing::Values(TruncatedCase{0, 0}, TruncatedCase{10, 0},
                                           TruncatedCase{23, 0}, TruncatedCase{24, 0},
                                           TruncatedCase{27, 0}, TruncatedCase{28, 1},
                                           TruncatedCase{535, 127}),
                         [](const auto& info) {
                             return std::to_string(info.param.bytes) + "_bytes";
                         });

// Failures before any entry is read leave the palette all 0.
struct OpenFailureCase {
    const char* name;
    fs::path (*makePath)(const fs::path& dir);
    int code;
    std::string message;
};

void PrintTo(const OpenFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class PaletteOpenFailureTest : public PaletteFileTest,
                               public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(PaletteOpenFailureTest, ReportsTheFailure) {
    const OpenFailureCase& c = GetParam();
    const fs::path path = c.makePath(dir_.path());
    EXPECT_TRUE(ThrowsError([&] { Load(path); }, c.code, c.message));
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(palette_, TPalette{});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PaletteOpenFailureTest,
    ::testing::Values(
        OpenFailureCase{"MissingFile", [](const fs::path& dir) { return dir / "absent.pal"; },
                        ErrorCode::FileNotFound, "File not found"},
        // No directory part: the file is looked for in the current directory.
        OpenFailureCase{"MissingFileWithoutDirectory",
                        [](const fs::path&) { return fs::path("velloran_absent_palette.pal"); },
                        ErrorCode::FileNotFound, "File not found"},
        OpenFailureCase{"MissingDirectory",
                        [](const fs::path& dir) { return dir / "absent" / "p4palette.pal"; },
                        ErrorCode::InvalidFilename, "Invalid filename"},
        OpenFailureCase{"FileUsedAsDirectory",
                        [](const fs::path& dir) {
                            WriteFile(dir / "file.pal", FullFile());
                            return dir / "file.pal" / "x";
                        },
                        ErrorCode::InvalidFilename, "Invalid filename"},
        OpenFailureCase{"DirectoryAsFile", [](const fs::path& dir) { return dir; },
                        DirectoryErrorCode, DirectoryErrorMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// Special files need the system's own: WebAssembly's file system under node has no sockets, and
// its build no thread to wait on a FIFO with.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
using velloran::testing::BlockedOnFifo;

std::string IoError(int code) {
    return "I/O error " + std::to_string(code);
}

// A socket file, left behind when the socket is closed.
fs::path MakeSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (name.size() >= sizeof address.sun_path)
        ADD_FAILURE() << "socket path too long: " << name;
    std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_NE(fd, -1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ::close(fd);
    return path;
}

TEST_F(PaletteFileTest, SymbolicLinkToAFileLoads) {
    const fs::path link = dir_.path() / "link.pal";
    fs::create_symlink(Write("full.pal", FullFile()), link);
    Load(link);
    EXPECT_EQ(palette_, ExpectedPalette(PaletteSize));
}

// Opening a FIFO for reading waits for a writer: start-up must not hang on one.
TEST_F(PaletteFileTest, FifoFailsAtOnce) {
    const fs::path fifo = dir_.path() / "fifo.pal";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    ::testing::AssertionResult failed = ::testing::AssertionFailure();
    EXPECT_FALSE(BlockedOnFifo(fifo, [&] {
        failed = ThrowsError([&] { Load(fifo); }, ESPIPE, IoError(ESPIPE));
    })) << "the load waited for a writer";
    EXPECT_TRUE(failed);
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(palette_, TPalette{});
}

INSTANTIATE_TEST_SUITE_P(
    SpecialFiles, PaletteOpenFailureTest,
    ::testing::Values(
        // A device may never end (/dev/zero) or wait for input (a terminal).
        OpenFailureCase{"Device", [](const fs::path&) { return fs::path("/dev/zero"); }, ESPIPE,
                        IoError(ESPIPE)},
        OpenFailureCase{"Socket", [](const fs::path& dir) { return MakeSocket(dir / "socket"); },
                        ENXIO, IoError(ENXIO)},
        OpenFailureCase{"LinkLoop",
                        [](const fs::path& dir) {
                            fs::create_symlink(dir / "b.pal", dir / "a.pal");
                            fs::create_symlink(dir / "a.pal", dir / "b.pal");
                            return dir / "a.pal";
                        },
                        ELOOP, IoError(ELOOP)}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

#if defined(_WIN32)
// Failures only Windows has carry its own codes.
TEST_F(PaletteFileTest, WindowsFailuresCarryTheirCodes) {
    EXPECT_TRUE(ThrowsError([&] { Load(dir_.path() / "bad<name>.pal"); }, ERROR_INVALID_NAME,
                            "I/O error 123"));

    // Open in another program that shares it with no one.
    const fs::path locked = Write("locked.pal", FullFile());
    const HANDLE handle = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    const ::testing::AssertionResult sharingViolation =
        ThrowsError([&] { Load(locked); }, ERROR_SHARING_VIOLATION, "I/O error 32");
    CloseHandle(handle);
    EXPECT_TRUE(sharingViolation);
    EXPECT_TRUE(seen_.empty());
}

// The C library runs out of streams before Windows runs out of handles.
TEST_F(PaletteFileTest, NoStreamLeftIsTooManyOpenFiles) {
    const fs::path path = Write("full.pal", FullFile());
    std::vector<std::FILE*> streams;
    while (std::FILE* stream = _wfopen(path.c_str(), L"rb")) {
        streams.push_back(stream);
        ASSERT_LT(streams.size(), 100000u) << "no limit on open streams";
    }
    const ::testing::AssertionResult tooMany =
        ThrowsError([&] { Load(path); }, ErrorCode::TooManyOpenFiles, "Too many open files");
    for (std::FILE* stream : streams)
        std::fclose(stream);
    EXPECT_TRUE(tooMany);
}
#endif

} // namespace
