#include "core/palette/palette_formats.h"

#include "core/error.h"
#include "core/palette/palette_file.h"
#include "core/utf8_path.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace velloran {

namespace {

namespace fs = std::filesystem;

constexpr std::array<PaletteFormatInfo, 5> kFormats{{
    {PaletteFormat::Riff, "riff", ".pal"},
    {PaletteFormat::Vpl, "vpl", ".vpl"},
    {PaletteFormat::Gpl, "gpl", ".gpl"},
    {PaletteFormat::Jasc, "jasc", ".pal"},
    {PaletteFormat::Act, "act", ".act"},
}};

// Far beyond any palette; spares reading a large file picked by mistake.
constexpr std::size_t kMaxFileSize = std::size_t(1) << 20;
constexpr std::size_t kRiffSize = std::size_t(PaletteHeaderSize) + 4 * std::size_t(PaletteSize);
constexpr std::size_t kActEntries = 256;
constexpr std::size_t kActTableSize = 3 * kActEntries;
constexpr std::size_t kActTrailerSize = 4;
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

[[noreturn]] void Fail(const fs::path& file, const std::string& what) {
    throw Error(ErrorCode::InvalidPalette, Utf8FromPath(file) + ": " + what);
}

[[noreturn]] void FailAt(const fs::path& file, int line, const std::string& what) {
    Fail(file, "line " + std::to_string(line) + ": " + what);
}

// The file's own failures (open, read, a short RIFF palette) keep their code.
[[noreturn]] void FailWith(const Error& error, const fs::path& file) {
    throw Error(error.code(), Utf8FromPath(file) + ": " + error.what());
}

std::string TooFew(std::uint64_t count) {
    return std::to_string(count) + " entries; a Plus/4 palette needs " +
           std::to_string(PaletteSize);
}

TColor Rgb(unsigned red, unsigned green, unsigned blue) {
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A whole unsigned number in base, or nullopt.
template <typename Number> std::optional<Number> ParseNumber(std::string_view text, int base) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The text's lines, numbered from 1, each without its LF, CRLF or lone CR: files from old
// Macs end lines with CR alone. Nothing after the last line end makes no further line.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}

    bool Next(std::string_view& line) {
        if (rest_.empty())
            return false;
        const std::size_t end = std::min(rest_.find_first_of("\r\n"), rest_.size());
        line = rest_.substr(0, end);
        rest_.remove_prefix(end);
        rest_.remove_prefix(rest_.starts_with("\r\n") ? 2 : std::min<std::size_t>(rest_.size(), 1));
        ++number_;
        return true;
    }
    int Number() const { return number_; }

private:
    std::string_view rest_;
    int number_ = 0;
};

// How a text format writes its entry lines.
struct EntrySyntax {
    int base;
    bool (*holdsNoEntry)(std::string_view line);
    bool anythingAfter; // a dither value, a colour name
    const char* expected;
};

bool BlankOrComment(std::string_view line) {
    const std::string_view text = Trim(line);
    return text.empty() || text.front() == '#';
}

bool GimpHeaderOrComment(std::string_view line) {
    return BlankOrComment(line) || line.starts_with("Name:") || line.starts_with("Columns:");
}

constexpr EntrySyntax kVplSyntax{16, BlankOrComment, true, "expected three hex numbers 00-FF"};
constexpr EntrySyntax kGplSyntax{10, GimpHeaderOrComment, true, "expected three numbers 0-255"};
constexpr EntrySyntax kJascSyntax{10, [](std::string_view) { return false; }, false,
                                  "expected three numbers 0-255"};

// Splits off the next blank-separated word.
std::string_view TakeWord(std::string_view& rest) {
    rest = rest.substr(std::min(rest.find_first_not_of(kBlanks), rest.size()));
    const std::string_view word = rest.substr(0, rest.find_first_of(kBlanks));
    rest.remove_prefix(word.size());
    return word;
}

std::optional<TColor> ParseEntry(std::string_view line, const EntrySyntax& syntax) {
    unsigned channels[3];
    for (unsigned& channel : channels) {
        const auto value = ParseNumber<unsigned>(TakeWord(line), syntax.base);
        if (!value || *value > 255)
            return std::nullopt;
        channel = *value;
    }
    if (!syntax.anythingAfter && !Trim(line).empty())
        return std::nullopt;
    return Rgb(channels[0], channels[1], channels[2]);
}

// Reads entry lines until `most` entries or the end of the text, keeping the first 128 in palette;
// returns how many there were.
std::uint64_t ReadEntries(Lines& lines, const EntrySyntax& syntax, const fs::path& file,
                          std::uint64_t most, TPalette& palette) {
    std::uint64_t count = 0;
    std::string_view line;
    while (count < most && lines.Next(line)) {
        if (syntax.holdsNoEntry(line))
            continue;
        const auto entry = ParseEntry(line, syntax);
        if (!entry)
            FailAt(file, lines.Number(), syntax.expected);
        if (count < std::uint64_t(PaletteSize))
            palette[count] = *entry;
        ++count;
    }
    return count;
}

// The first 128 entries; a .vpl text may go on with anything, a GIMP palette only with entries,
// blanks and comments.
TPalette ReadEntries(Lines& lines, const EntrySyntax& syntax, const fs::path& file,
                     bool entriesToTheEnd) {
    TPalette palette{};
    const std::uint64_t most =
        entriesToTheEnd ? std::numeric_limits<std::uint64_t>::max() : std::uint64_t(PaletteSize);
    if (const std::uint64_t count = ReadEntries(lines, syntax, file, most, palette);
        count < std::uint64_t(PaletteSize))
        Fail(file, TooFew(count));
    return palette;
}

// After the first line: the version, the number of colours, then exactly that many entries, one
// a line, and nothing but blank lines after them.
TPalette ReadJasc(Lines& lines, const fs::path& file) {
    std::string_view line;
    if (!lines.Next(line) || Trim(line) != "0100")
        FailAt(file, 2, "expected JASC-PAL version 0100");
    const auto count = lines.Next(line) ? ParseNumber<std::uint64_t>(Trim(line), 10) : std::nullopt;
    if (!count)
        FailAt(file, 3, "expected the number of colours");
    if (*count < std::uint64_t(PaletteSize))
        FailAt(file, 3, TooFew(*count));
    TPalette palette{};
    if (const std::uint64_t entries = ReadEntries(lines, kJascSyntax, file, *count, palette);
        entries < *count)
        FailAt(file, 3,
               "counts " + std::to_string(*count) + " colours, but " + std::to_string(entries) +
                   " follow");
    while (lines.Next(line))
        if (!Trim(line).empty())
            FailAt(file, lines.Number(),
                   "more than the " + std::to_string(*count) + " colours line 3 counts");
    return palette;
}

// 256 RGB triples, then optionally the number of colours in use and the
// transparent index, both 16-bit big-endian.
TPalette ReadAct(std::string_view bytes, const fs::path& file) {
    const auto byte = [&](std::size_t at) {
        return unsigned(static_cast<unsigned char>(bytes[at]));
    };
    if (bytes.size() != kActTableSize && bytes.size() != kActTableSize + kActTrailerSize)
        Fail(file, std::to_string(bytes.size()) + " bytes; an Adobe colour table has " +
                       std::to_string(kActTableSize) + " or " +
                       std::to_string(kActTableSize + kActTrailerSize));
    if (bytes.size() > kActTableSize) {
        const unsigned count = byte(kActTableSize) << 8 | byte(kActTableSize + 1);
        if (count < unsigned(PaletteSize))
            Fail(file, TooFew(count));
    }
    TPalette palette{};
    for (std::size_t n = 0; n < palette.size(); ++n)
        palette[n] = Rgb(byte(3 * n), byte(3 * n + 1), byte(3 * n + 2));
    return palette;
}

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

// The chunks after the form type, each an id, a size and its data padded to an even length,
// walked to "data": its version, the number of entries, then the entries. The palette is the
// entries the chunk both counts and holds; a chunk that runs past the file's end is cut short.
TPalette ReadRiff(std::string_view bytes, const fs::path& file) {
    constexpr std::size_t kChunkHeader = 8;
    constexpr std::size_t kCountEnd = kChunkHeader + 4;
    std::size_t at = 12;
    while (bytes.size() - at >= kChunkHeader && bytes.substr(at, 4) != "data") {
        const std::uint64_t size = LittleEndian(bytes, at + 4, 4);
        at =
            std::size_t(std::min<std::uint64_t>(at + kChunkHeader + size + size % 2, bytes.size()));
    }
    const std::string_view chunk = bytes.substr(at);
    const std::uint64_t size = chunk.size() < kCountEnd ? 0 : LittleEndian(chunk, 4, 4);
    if (chunk.size() < kCountEnd || size > chunk.size() - kChunkHeader)
        FailWith(Error(ErrorCode::ReadBeyondEnd, "Read beyond end of file"), file);
    const std::uint64_t held = size < 4 ? 0 : (size - 4) / 4;
    if (const std::uint64_t count = std::min<std::uint64_t>(LittleEndian(chunk, 10, 2), held);
        count < std::uint64_t(PaletteSize))
        Fail(file, TooFew(count));
    TPalette palette{};
    // The window's own reading, after as many bytes as its header.
    LoadPaletteBytes(bytes.substr(at + kCountEnd - std::size_t(PaletteHeaderSize)), palette);
    return palette;
}

// Control characters other than blanks and line ends: no text palette.
bool IsBinary(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && std::string_view("\t\n\r\f").find(c) == std::string_view::npos) ||
               byte == 0x7F;
    });
}

bool NamedAct(const fs::path& file) {
    std::string extension = Utf8FromPath(file.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".act";
}

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i) & 0xFF);
}

std::string WriteRiff(const TPalette& palette) {
    std::string out = "RIFF";
    AppendLittleEndian(out, kRiffSize - 8, 4);
    out += "PAL data";
    AppendLittleEndian(out, kRiffSize - 20, 4);
    AppendLittleEndian(out, 0x0300, 2); // the version every RIFF palette carries
    AppendLittleEndian(out, PaletteSize, 2);
    for (const TColor entry : palette)
        AppendLittleEndian(out, entry, 4);
    return out;
}

std::string WriteAct(const TPalette& palette) {
    std::string out;
    for (const TColor entry : palette)
        out += {char(GetR(entry)), char(GetG(entry)), char(GetB(entry))};
    out.resize(kActTableSize, '\0');
    // 128 colours in use, none transparent.
    out += {char(PaletteSize >> 8), char(PaletteSize & 0xFF), char(0xFF), char(0xFF)};
    return out;
}

// The text formats: a header, then one line per entry, formatted from red,
// green, blue and the colour code.
struct TextLayout {
    std::string_view header;
    const char* entry;
};

constexpr TextLayout kVplLayout{"# VICE palette file\n#\n# Syntax:\n# Red Green Blue\n#\n",
                                "%02X %02X %02X\n"};
constexpr TextLayout kGplLayout{"GIMP Palette\nName: Plus/4\nColumns: 16\n#\n",
                                "%3d %3d %3d\t$%02X\n"};
constexpr TextLayout kJascLayout{"JASC-PAL\r\n0100\r\n128\r\n", "%d %d %d\r\n"};

std::string WriteText(const TPalette& palette, const TextLayout& layout) {
    std::string out(layout.header);
    for (int n = 0; n < PaletteSize; ++n) {
        char line[32];
        const int length = std::snprintf(line, sizeof line, layout.entry, GetR(palette[n]),
                                         GetG(palette[n]), GetB(palette[n]), n);
        out.append(line, std::size_t(length));
    }
    return out;
}

} // namespace

std::span<const PaletteFormatInfo> PaletteFormats() {
    return kFormats;
}

std::optional<PaletteFormat> FindPaletteFormat(std::string_view name) {
    const auto found =
        std::find_if(kFormats.begin(), kFormats.end(),
                     [&](const PaletteFormatInfo& info) { return info.name == name; });
    if (found == kFormats.end())
        return std::nullopt;
    return found->format;
}

TPalette ReadPalette(const fs::path& path) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, kMaxFileSize + 1);
    } catch (const Error& error) {
#if !defined(_WIN32)
        // The system's codes for what only a regular file avoids, in words.
        if (error.code() == EISDIR)
            throw Error(error.code(), Utf8FromPath(path) + ": is a directory");
        if (error.code() == ESPIPE || error.code() == ENXIO)
            throw Error(error.code(), Utf8FromPath(path) + ": not a regular file");
#endif
        FailWith(error, path);
    }
    if (bytes.size() > kMaxFileSize)
        Fail(path, "larger than 1 MiB; not a palette");
    return ParsePalette(bytes, path);
}

TPalette ParsePalette(std::string_view bytes, const fs::path& file) {
    if (bytes.starts_with("RIFF")) {
        // No text palette starts so.
        if (bytes.size() < 12)
            FailWith(Error(ErrorCode::ReadBeyondEnd, "Read beyond end of file"), file);
        if (bytes.substr(8, 4) == "PAL ")
            return ReadRiff(bytes, file);
        Fail(file, "a RIFF file, but not a palette");
    }
    const std::string_view text = bytes.substr(bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0);
    Lines lines(text);
    std::string_view first;
    lines.Next(first);
    if (Trim(first) == "GIMP Palette")
        return ReadEntries(lines, kGplSyntax, file, true);
    if (Trim(first) == "JASC-PAL")
        return ReadJasc(lines, file);
    if (NamedAct(file))
        return ReadAct(bytes, file);
    if (IsBinary(text))
        Fail(file, "binary data of no palette format known here");
    Lines entries(text);
    return ReadEntries(entries, kVplSyntax, file, false);
}

std::string WritePalette(const TPalette& palette, PaletteFormat format) {
    switch (format) {
    case PaletteFormat::Riff:
        return WriteRiff(palette);
    case PaletteFormat::Vpl:
        return WriteText(palette, kVplLayout);
    case PaletteFormat::Gpl:
        return WriteText(palette, kGplLayout);
    case PaletteFormat::Jasc:
        return WriteText(palette, kJascLayout);
    case PaletteFormat::Act:
        return WriteAct(palette);
    }
    return {};
}

} // namespace velloran
