// Feeds arbitrary bytes to the palette loader as a file. The outcome depends on the file's size
// alone: 536 bytes or more load all 128 entries as stored; anything shorter fails with
// end-of-file after exactly the whole entries it holds. Any other outcome aborts.

#include "core/colour/color.h"
#include "core/error.h"
#include "core/palette/palette_file.h"
#include "fuzz/fuzz_check.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using fuzz::Fail;
using fuzz::Hex;

using velloran::Error;
using velloran::PaletteHeaderSize;
using velloran::PaletteSize;
using velloran::TColor;
using velloran::TPalette;

constexpr std::size_t kHeaderSize = PaletteHeaderSize;
constexpr std::size_t kFullSize = kHeaderSize + 4 * PaletteSize;

std::filesystem::path g_dir;

void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(g_dir, ignored);
}

// One file per process, rewritten for every input, so the fuzzer does not fill the disk.
const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velloran-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            Fail("cannot create a scratch directory");
        g_dir = pattern;
        std::atexit(RemoveScratch);
        return g_dir / velloran::PaletteFileName;
    }();
    return file;
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    CHECK(file != nullptr, "cannot open the scratch file");
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    CHECK(std::fclose(file) == 0 && written, "cannot write the scratch file");
}

TColor LittleEndianWord(const std::uint8_t* bytes) {
    return TColor(bytes[0]) | TColor(bytes[1]) << 8 | TColor(bytes[2]) << 16 |
           TColor(bytes[3]) << 24;
}

// Which of the low descriptors are open: a file the loader leaves open shows up as a new one.
std::bitset<64> OpenDescriptors() {
    std::bitset<64> open;
    for (int fd = 0; fd < int(open.size()); ++fd)
        open[std::size_t(fd)] = ::fcntl(fd, F_GETFD) != -1;
    return open;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& path = ScratchFile();
    WriteFile(path, data, size);
    static const std::bitset<64> openDescriptors = OpenDescriptors();

    // Entries wholly inside the file, and what each must load as.
    const int complete = size < kHeaderSize
                             ? 0
                             : static_cast<int>(std::min<std::size_t>((size - kHeaderSize) / 4,
                                                                      std::size_t(PaletteSize)));
    TPalette expected{};
    for (int n = 0; n < complete; ++n)
        expected[n] = LittleEndianWord(data + kHeaderSize + 4 * std::size_t(n));

    // Each slot starts different from what the file holds for it and from every other slot,
    // so neither a missing store nor a stray one can go unseen.
    TPalette palette;
    for (int n = 0; n < PaletteSize; ++n)
        palette[n] = ~expected[n] ^ (TColor(n) << 3);
    const TPalette untouched = palette;

    int calls = 0;
    const auto onEntry = [&](int index, TColor value) {
        CHECK(index == calls, "entry " + std::to_string(index) +
                                  " reported out of order, expected " + std::to_string(calls));
        CHECK(index < complete, "entry " + std::to_string(index) + " reported but not in the file");
        CHECK(value == expected[index], "entry " + std::to_string(index) + " reported as " +
                                            Hex(value) + ", file holds " + Hex(expected[index]));
        CHECK(palette[index] == untouched[index],
              "entry " + std::to_string(index) + " stored before it was reported");
        CHECK(index == 0 || palette[index - 1] == expected[index - 1],
              "entry " + std::to_string(index - 1) + " not stored before the next was read");
        ++calls;
    };

    bool loaded = false;
    try {
        velloran::LoadPalette(path, palette, onEntry);
        loaded = true;
    } catch (const Error& e) {
        CHECK(size < kFullSize,
              "a " + std::to_string(size) + "-byte file failed with \"" + e.what() + "\"");
        CHECK(std::strcmp(e.what(), "Read beyond end of file") == 0 &&
                  e.code() == velloran::ErrorCode::ReadBeyondEnd,
              "a " + std::to_string(size) + "-byte file failed with \"" + e.what() + "\" (code " +
                  std::to_string(e.code()) + ")");
    } catch (const std::exception& e) {
        Fail(std::string("unexpected exception: ") + e.what());
    } catch (...) {
        Fail("unexpected exception of unknown type");
    }

    CHECK(loaded == (size >= kFullSize),
          "a " + std::to_string(size) + "-byte file loaded without an error");
    CHECK(calls == complete,
          std::to_string(calls) + " entries reported, the file holds " + std::to_string(complete));
    for (int n = 0; n < PaletteSize; ++n) {
        const TColor want = n < complete ? expected[n] : untouched[n];
        CHECK(palette[n] == want, "slot " + std::to_string(n) + " holds " + Hex(palette[n]) +
                                      ", expected " + Hex(want));
    }
    CHECK(OpenDescriptors() == openDescriptors, "the palette file was left open");
    return 0;
}
