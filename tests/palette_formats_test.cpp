#include "core/app_dir.h"
#include "core/error.h"
#include "core/palette/palette_file.h"
#include "core/palette/palette_formats.h"
#include "test_support.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include "blocked_on_fifo.h"

#include <cstring>
#include <sys/stat.h>
#endif

using namespace velloran;
using velloran::testing::DirectoryErrorCode;
using velloran::testing::DirectoryErrorMessage;
using velloran::testing::FileBytes;
using velloran::testing::ShippedPalette;
using velloran::testing::TempDir;
using velloran::testing::ThrowsError;
using velloran::testing::WriteFile;

namespace fs = std::filesystem;

namespace {

// Every channel value differs between neighbours, and 0, 255 and single hex
// digits all occur, so swapped channels, lost entries and bad padding show.
constexpr TColor Entry(int n) {
    return TColor(2 * n) | TColor(255 - n) << 8 | TColor((n * 37 + 5) & 0xFF) << 16;
}

TPalette TestPalette() {
    TPalette palette{};
    for (int n = 0; n < PaletteSize; ++n)
        palette[n] = Entry(n);
    return palette;
}

// Entry lines for `count` entries of TestPalette, written here rather than by
// WritePalette so that a fault shared by writer and reader cannot hide.
std::string EntryLines(int count, const char* format, int first = 0) {
    std::string text;
    for (int n = first; n < first + count; ++n) {
        const TColor c = Entry(n % PaletteSize);
        char line[64];
        std::snprintf(line, sizeof line, format, GetR(c), GetG(c), GetB(c));
        text += line;
    }
    return text;
}

std::string VplText(int count) {
    return EntryLines(count, "%02X %02X %02X\n");
}
std::string GplText(int count) {
    return "GIMP Palette\nName: Test\nColumns: 16\n#\n" + EntryLines(count, "%3d %3d %3d\tname\n");
}
std::string JascText(int count) {
    return "JASC-PAL\r\n0100\r\n" + std::to_string(count) + "\r\n" +
           EntryLines(count, "%d %d %d\r\n");
}
std::string ActBytes(int count) {
    std::string bytes;
    for (int n = 0; n < 256; ++n) {
        const TColor c = n < count ? Entry(n) : 0;
        bytes += {char(GetR(c)), char(GetG(c)), char(GetB(c))};
    }
    return bytes;
}

TEST(PaletteFormatsTest, NamesAndExtensions) {
    const std::vector<PaletteFormatInfo> expected = {{PaletteFormat::Riff, "riff", ".pal"},
                                                     {PaletteFormat::Vpl, "vpl", ".vpl"},
                                                     {PaletteFormat::Gpl, "gpl", ".gpl"},
                                                     {PaletteFormat::Jasc, "jasc", ".pal"},
                                                     {PaletteFormat::Act, "act", ".act"}};
    ASSERT_EQ(PaletteFormats().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PaletteFormatInfo& info = PaletteFormats()[i];
        EXPECT_EQ(info.format, expected[i].format);
        EXPECT_EQ(info.name, expected[i].name);
        EXPECT_EQ(info.extension, expected[i].extension);
        EXPECT_EQ(FindPaletteFormat(info.name), info.format);
    }
    for (const char* unknown : {"", "GPL", "gimp", "riff ", "pal"})
        EXPECT_EQ(FindPaletteFormat(unknown), std::nullopt) << unknown;
}

// Written in each format to a file named with its extension, read back: the
// same entries, recognised without being told the format.
TEST(PaletteFormatsTest, EveryFormatReadsBackWhatItWrote) {
    TempDir dir;
    for (const TPalette& palette : {ShippedPalette(), TestPalette()}) {
        for (const PaletteFormatInfo& info : PaletteFormats()) {
            const fs::path path = dir.path() / ("palette" + std::string(info.extension));
            WriteFile(path, WritePalette(palette, info.format));
            EXPECT_EQ(ReadPalette(path), palette) << info.name;
        }
    }
}

TEST(PaletteFormatsTest, RiffIsTheShippedLayout) {
    EXPECT_EQ(WritePalette(ShippedPalette(), PaletteFormat::Riff),
              FileBytes(AppDir() += PaletteFileName));
    TPalette flagged = TestPalette();
    flagged[3] |= 0x5A000000;
    const std::string riff = WritePalette(flagged, PaletteFormat::Riff);
    EXPECT_EQ(riff.substr(PaletteHeaderSize + 4 * 3 + 3, 1), "\x5A");
    EXPECT_EQ(ParsePalette(riff, "flags.pal"), flagged);
}

TEST(PaletteFormatsTest, TextLayouts) {
    const TPalette palette = TestPalette();
    const std::string vpl = WritePalette(palette, PaletteFormat::Vpl);
    EXPECT_NE(vpl.find("\n00 FF 05\n02 FE 2A\n"), std::string::npos) << vpl.substr(0, 120);

    const std::string gpl = WritePalette(palette, PaletteFormat::Gpl);
    EXPECT_TRUE(gpl.starts_with("GIMP Palette\nName: ")) << gpl.substr(0, 60);
    EXPECT_NE(gpl.find("\n  0 255   5\t$00\n  2 254  42\t$01\n"), std::string::npos)
        << gpl.substr(0, 120);
    EXPECT_NE(gpl.find("\n254 128  96\t$7F\n"), std::string::npos);

    const std::string jasc = WritePalette(palette, PaletteFormat::Jasc);
    EXPECT_TRUE(jasc.starts_with("JASC-PAL\r\n0100\r\n128\r\n0 255 5\r\n2 254 42\r\n"))
        << jasc.substr(0, 60);
    EXPECT_TRUE(jasc.ends_with("\r\n254 128 96\r\n"));
    EXPECT_EQ(jasc.find("\n", jasc.find("\n") + 1), jasc.find("\r\n", jasc.find("\n") + 1) + 1)
        << "a line ends without CR";
}

TEST(PaletteFormatsTest, ActIsAFullTableWithCountAndNoTransparency) {
    const std::string act = WritePalette(TestPalette(), PaletteFormat::Act);
    ASSERT_EQ(act.size(), 772u);
    EXPECT_EQ(act.substr(0, 768), ActBytes(PaletteSize));
    EXPECT_EQ(act.substr(768), std::string("\x00\x80\xFF\xFF", 4));
}

// Content, the name it is read under, and what must load: TestPalette's first
// 128 entries.
struct ReadCase {
    const char* name;
    const char* file;
    std::string content;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class PaletteReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PaletteReadTest, LoadsTheEntries) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(ParsePalette(c.content, c.file), TestPalette());
}

std::string LittleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i) & 0xFF);
    return out;
}

// A RIFF palette whose data chunk declares `count` entries and holds `entries`, after the
// chunks given.
std::string Riff(int entries, int count = -1, const std::string& before = {}) {
    std::string data = LittleEndian(0x0300, 2) + LittleEndian(count < 0 ? entries : count, 2);
    for (int n = 0; n < entries; ++n) {
        const TColor c = Entry(n % PaletteSize);
        data += {char(GetR(c)), char(GetG(c)), char(GetB(c)), '\0'};
    }
    const std::string form = "PAL " + before + "data" + LittleEndian(data.size(), 4) + data;
    return "RIFF" + LittleEndian(form.size(), 4) + form;
}

std::string Crlf(const std::string& text) {
    std::string out;
    for (const char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PaletteReadTest,
    ::testing::Values(
        ReadCase{"Riff", "p.pal", Riff(PaletteSize)},
        ReadCase{"RiffLongerAndUnderAnyName", "p.gpl", Riff(PaletteSize + 3) + "tail"},
        // An odd-sized chunk is padded to an even length.
        ReadCase{"RiffChunksBeforeData", "p.pal",
                 Riff(PaletteSize, -1, "LIST" + LittleEndian(5, 4) + "INFOx" + '\0')},
        ReadCase{"VplCrOnly", "p.vpl", "# Plus/4\r" + EntryLines(PaletteSize, "%02X %02X %02X\r")},
        ReadCase{"Vpl", "p.vpl", VplText(PaletteSize)},
        ReadCase{"VplUnderAnyName", "p.pal", VplText(PaletteSize)},
        ReadCase{"VplCommentsBlanksDitherLowerCaseCrlf", "p.vpl",
                 Crlf("#\n# VICE Palette file\n#\n\n   \n" + EntryLines(64, "%02x %02x %02x 0\n") +
                      "\t# half way\n" + EntryLines(64, " %x\t%x  %X F   # a comment\n", 64))},
        ReadCase{"VplWithBom", "p.vpl", "\xEF\xBB\xBF" + VplText(PaletteSize)},
        ReadCase{"VplFurtherEntriesIgnored", "p.vpl",
                 VplText(PaletteSize) + "FF FF FF\nnot an entry\n"},
        ReadCase{"VplWithoutFinalNewline", "p.vpl",
                 VplText(PaletteSize).substr(0, VplText(PaletteSize).size() - 1)},
        ReadCase{"Gpl", "p.gpl", GplText(PaletteSize)},
        ReadCase{"GplOldStyleNoHeaderNoNames", "p.txt",
                 "GIMP Palette\n" + EntryLines(PaletteSize, "%d %d %d\n")},
        ReadCase{"GplCrlfNamesWithSpacesFurtherIgnored", "p.gpl",
                 Crlf("GIMP Palette\nName: A name: with colon\nColumns: 0\n# c\n\n" +
                      EntryLines(PaletteSize, "%d\t%d %d  light blue 2\n") +
                      "255 0 0 beyond the palette\n# the end\n\n")},
        ReadCase{"Jasc", "p.pal", JascText(PaletteSize)},
        ReadCase{"JascLf", "p.pal", "JASC-PAL\n0100\n256\n" + EntryLines(256, "%d %d %d\n")},
        ReadCase{"JascBlankLinesAtTheEnd", "p.pal", JascText(PaletteSize) + "\r\n \r\n"},
        ReadCase{"JascUnderActName", "p.act", JascText(PaletteSize)},
        ReadCase{"Act", "p.act", ActBytes(PaletteSize)},
        ReadCase{"ActUpperCaseExtension", "P.ACT", ActBytes(PaletteSize)},
        ReadCase{"ActTrailer", "p.act", ActBytes(PaletteSize) + std::string("\x00\x80\x00\x05", 4)},
        ReadCase{"ActTrailerAll256", "p.act",
                 ActBytes(PaletteSize) + std::string("\x01\x00\xFF\xFF", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    const char* file;
    std::string content;
    std::string message;
    int code = ErrorCode::InvalidPalette;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class PaletteReadFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PaletteReadFailureTest, ReportsFileLineAndProblem) {
    const FailureCase& c = GetParam();
    EXPECT_TRUE(ThrowsError([&] { ParsePalette(c.content, c.file); }, c.code, c.message));
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

const std::string kHex = ": line 7: expected three hex numbers 00-FF";
const std::string kDecimal = "expected three numbers 0-255";

INSTANTIATE_TEST_SUITE_P(
    Formats, PaletteReadFailureTest,
    ::testing::Values(
        FailureCase{"Empty", "e.vpl", "", "e.vpl: 0 entries; a Plus/4 palette needs 128"},
        FailureCase{"VplShort", "s.vpl", "# c\n" + VplText(127),
                    "s.vpl: 127 entries; a Plus/4 palette needs 128"},
        FailureCase{"VplOverFF", "v.vpl", "# c\n\n" + VplText(4) + "100 00 00\n" + VplText(200),
                    "v.vpl" + kHex},
        FailureCase{"VplTwoNumbers", "v.vpl", "\n\n\n\n\n\n00 00\n" + VplText(200), "v.vpl" + kHex},
        FailureCase{"VplPrefixedHex", "v.vpl", VplText(6) + "0x10 00 00\n" + VplText(200),
                    "v.vpl" + kHex},
        FailureCase{"VplCommentGlued", "v.vpl", VplText(6) + "00 00 00#black\n" + VplText(200),
                    "v.vpl" + kHex},
        FailureCase{"VplCrLineCount", "v.vpl", Crlf(VplText(6)) + "00 0G 00\r\n", "v.vpl" + kHex},
        FailureCase{"Png", "p.pal", std::string("\x89PNG\r\n\x1A\n\0\0", 10),
                    "p.pal: binary data of no palette format known here"},
        FailureCase{"Wave", "p.pal", "RIFF" + LittleEndian(4, 4) + "WAVEfmt ",
                    "p.pal: a RIFF file, but not a palette"},
        FailureCase{"RiffCutShort", "r.pal", Riff(PaletteSize).substr(0, 535),
                    "r.pal: Read beyond end of file", ErrorCode::ReadBeyondEnd},
        FailureCase{"RiffDataLongerThanTheFile", "r.pal",
                    Replace(Riff(PaletteSize), "data" + LittleEndian(516, 4),
                            "data" + LittleEndian(520, 4)),
                    "r.pal: Read beyond end of file", ErrorCode::ReadBeyondEnd},
        // The count says 128, the chunk holds 127; what follows is another chunk.
        FailureCase{"RiffDataHoldsFewerThanCounted", "r.pal",
                    Riff(127, 128) + "LIST" + LittleEndian(4, 4) + "INFO",
                    "r.pal: 127 entries; a Plus/4 palette needs 128"},
        FailureCase{"RiffFewDeclared", "r.pal", Riff(16) + std::string(4 * 112, '\0'),
                    "r.pal: 16 entries; a Plus/4 palette needs 128"},
        FailureCase{"RiffSignatureOnly", "r.pal", "RIFF", "r.pal: Read beyond end of file",
                    ErrorCode::ReadBeyondEnd},
        FailureCase{"RiffWithoutFormType", "r.pal", "RIFF\x10\x02",
                    "r.pal: Read beyond end of file", ErrorCode::ReadBeyondEnd},
        FailureCase{"RiffHeaderOnly", "r.pal", Riff(0).substr(0, 12),
                    "r.pal: Read beyond end of file", ErrorCode::ReadBeyondEnd},
        FailureCase{"RiffWithoutData", "r.pal",
                    Riff(0).substr(0, 12) + "LIST" + LittleEndian(900, 4),
                    "r.pal: Read beyond end of file", ErrorCode::ReadBeyondEnd},
        FailureCase{"GplOver255", "g.gpl", Replace(GplText(200), "254 128  96", "254 256  80"),
                    "g.gpl: line 132: " + kDecimal},
        FailureCase{"GplNegative", "g.gpl", "GIMP Palette\n-1 0 0\n", "g.gpl: line 2: " + kDecimal},
        FailureCase{"GplHex", "g.gpl", "GIMP Palette\nName: x\nFF 00 00\n",
                    "g.gpl: line 3: " + kDecimal},
        FailureCase{"GplShort", "g.gpl", GplText(12),
                    "g.gpl: 12 entries; a Plus/4 palette needs 128"},
        FailureCase{"GplTextAfterTheEntries", "g.gpl", GplText(PaletteSize) + "the end\n",
                    "g.gpl: line 133: " + kDecimal},
        FailureCase{"GplBadEntryAfterThe128th", "g.gpl", GplText(200) + "300 0 0\n",
                    "g.gpl: line 205: " + kDecimal},
        FailureCase{"JascVersion", "j.pal", Replace(JascText(128), "0100", "0200"),
                    "j.pal: line 2: expected JASC-PAL version 0100"},
        FailureCase{"JascOnlyMagic", "j.pal", "JASC-PAL\r\n",
                    "j.pal: line 2: expected JASC-PAL version 0100"},
        FailureCase{"JascCount", "j.pal", Replace(JascText(128), "\r\n128\r\n", "\r\n12 8\r\n"),
                    "j.pal: line 3: expected the number of colours"},
        FailureCase{"JascCountHuge", "j.pal",
                    Replace(JascText(128), "\r\n128\r\n", "\r\n99999999999999999999\r\n"),
                    "j.pal: line 3: expected the number of colours"},
        FailureCase{"JascCountTooSmall", "j.pal", JascText(16),
                    "j.pal: line 3: 16 entries; a Plus/4 palette needs 128"},
        FailureCase{"JascFewerLinesThanCount", "j.pal",
                    Replace(JascText(100), "\r\n100\r\n", "\r\n256\r\n"),
                    "j.pal: line 3: counts 256 colours, but 100 follow"},
        FailureCase{"JascFewerLinesThanCountBeyond128", "j.pal",
                    Replace(JascText(200), "\r\n200\r\n", "\r\n201\r\n"),
                    "j.pal: line 3: counts 201 colours, but 200 follow"},
        FailureCase{"JascMoreLinesThanCount", "j.pal", JascText(PaletteSize) + "1 2 3\r\n",
                    "j.pal: line 132: more than the 128 colours line 3 counts"},
        FailureCase{"JascTextAfterTheEntries", "j.pal", JascText(PaletteSize) + "\r\njunk",
                    "j.pal: line 133: more than the 128 colours line 3 counts"},
        FailureCase{"JascFourthValue", "j.pal",
                    Replace(JascText(128), "\r\n2 254 42\r\n", "\r\n2 254 42 255\r\n"),
                    "j.pal: line 5: " + kDecimal},
        FailureCase{"JascBlankLine", "j.pal",
                    Replace(JascText(128), "\r\n2 254 42\r\n", "\r\n\r\n"),
                    "j.pal: line 5: " + kDecimal},
        FailureCase{"ActShort", "a.act", ActBytes(128).substr(0, 767),
                    "a.act: 767 bytes; an Adobe colour table has 768 or 772"},
        FailureCase{"ActLong", "a.act", ActBytes(128) + "12345",
                    "a.act: 773 bytes; an Adobe colour table has 768 or 772"},
        FailureCase{"ActFewInUse", "a.act", ActBytes(128) + std::string("\x00\x7F\xFF\xFF", 4),
                    "a.act: 127 entries; a Plus/4 palette needs 128"}),
    [](const auto& info) { return std::string(info.param.name); });

class PaletteFileReadTest : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(PaletteFileReadTest, FileFailuresNameTheFile) {
    const fs::path missing = dir_.path() / "absent.gpl";
    EXPECT_TRUE(ThrowsError([&] { ReadPalette(missing); }, ErrorCode::FileNotFound,
                            missing.string() + ": File not found"));
#if defined(_WIN32)
    EXPECT_TRUE(ThrowsError([&] { ReadPalette(dir_.path()); }, DirectoryErrorCode,
                            dir_.path().string() + ": " + DirectoryErrorMessage));
#else
    EXPECT_TRUE(ThrowsError([&] { ReadPalette(dir_.path()); }, EISDIR,
                            dir_.path().string() + ": is a directory"));
#endif
    const fs::path large = dir_.path() / "large.vpl";
    WriteFile(large, VplText(PaletteSize) + std::string(1 << 20, '#'));
    EXPECT_TRUE(ThrowsError([&] { ReadPalette(large); }, ErrorCode::InvalidPalette,
                            large.string() + ": larger than 1 MiB; not a palette"));
    // Exactly at the limit still loads.
    WriteFile(large,
              VplText(PaletteSize) + std::string((1 << 20) - VplText(PaletteSize).size(), '\n'));
    EXPECT_EQ(ReadPalette(large), TestPalette());
}

// A FIFO waits in a thread of the test's own, which WebAssembly's build does not have.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
using velloran::testing::BlockedOnFifo;

TEST_F(PaletteFileReadTest, FifoFailsAtOnce) {
    const fs::path fifo = dir_.path() / "fifo.gpl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    ::testing::AssertionResult failed = ::testing::AssertionFailure();
    EXPECT_FALSE(BlockedOnFifo(fifo, [&] {
        failed =
            ThrowsError([&] { ReadPalette(fifo); }, ESPIPE, fifo.string() + ": not a regular file");
    })) << "the read waited for a writer";
    EXPECT_TRUE(failed);
}
#endif

} // namespace
