// Feeds arbitrary bytes to the palette reader as a file named fuzz.pal: RIFF content, and the
// GIMP, JASC and .vpl texts. Either exactly 128 entries load, or it fails with one of the
// documented messages, naming the file and, for a bad line, a line that is there and holds
// something. What loads, written in every format and read back, is the same; a RIFF palette
// loads the 4-byte entries of a data chunk that lies whole in the file and both counts and holds
// 128 of them, a text palette the numbers of its entry lines: the first 128 of a .vpl text, of a
// GIMP palette whose every line is an entry, a blank, a comment or its header, of a JASC palette
// as many as its count line says and blanks after them. Any other outcome aborts.

#include "core/colour/color.h"
#include "core/error.h"
#include "core/palette/palette_file.h"
#include "core/palette/palette_formats.h"
#include "fuzz/fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz::Fail;
using fuzz::Hex;

using velloran::Error;
using velloran::PaletteSize;
using velloran::TColor;
using velloran::TPalette;

constexpr char kName[] = "fuzz.pal";

bool IsRiff(std::string_view bytes) {
    return bytes.starts_with("RIFF");
}

bool IsRiffPalette(std::string_view bytes) {
    return IsRiff(bytes) && bytes.size() >= 12 && bytes.substr(8, 4) == "PAL ";
}

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Where a RIFF palette's data chunk starts: the first chunk named "data" whose header lies
// whole in the file, found by stepping over each chunk and its pad byte; nullopt for none.
std::optional<std::size_t> DataChunk(std::string_view bytes) {
    for (std::uint64_t at = 12; at + 8 <= bytes.size();) {
        if (bytes.substr(std::size_t(at), 4) == "data")
            return std::size_t(at);
        const std::uint64_t size = LittleEndian(bytes, std::size_t(at) + 4, 4);
        at += 8 + size + size % 2;
    }
    return std::nullopt;
}

// The data chunk's size when its header and count lie whole in the file and its data do not
// run past the file's end; nullopt otherwise.
std::optional<std::uint64_t> WholeDataSize(std::string_view bytes, std::size_t data) {
    if (data + 12 > bytes.size())
        return std::nullopt;
    const std::uint64_t size = LittleEndian(bytes, data + 4, 4);
    if (size > bytes.size() - data - 8)
        return std::nullopt;
    return size;
}

// The entries a data chunk both counts and holds.
std::uint64_t DataEntries(std::string_view bytes, std::size_t data, std::uint64_t size) {
    return std::min(LittleEndian(bytes, data + 10, 2), size < 4 ? 0 : (size - 4) / 4);
}

// The lines as the reader numbers them (line n at n - 1), without LF, CRLF or CR.
std::vector<std::string_view> Lines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
        text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<std::size_t>(text.size(), 1));
    }
    return lines;
}

// Line n (from 1), or nullopt if there is none.
std::optional<std::string_view> Line(std::string_view text, unsigned long n) {
    const std::vector<std::string_view> lines = Lines(text);
    if (n == 0 || n > lines.size())
        return std::nullopt;
    return lines[n - 1];
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// What only binary holds: control characters other than tab, line ends and form feed.
bool HasControlCharacters(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || byte == 0x7F;
    });
}

enum class Kind { Vpl, Gimp, Jasc };

// Which text reader the content must reach: by its first line, as documented.
Kind TextKind(std::string_view bytes) {
    std::string_view first = Line(bytes, 1).value_or("");
    first.remove_prefix(std::min(first.find_first_not_of(" \t"), first.size()));
    first = first.substr(0, first.find_last_not_of(" \t") + 1);
    return first == "GIMP Palette" ? Kind::Gimp : first == "JASC-PAL" ? Kind::Jasc : Kind::Vpl;
}

void CheckFailure(std::string_view bytes, const Error& e) {
    const std::string message = e.what();
    const std::string prefix = std::string(kName) + ": ";
    CHECK(message.starts_with(prefix), "message without the file's name: " + message);
    const std::string what = message.substr(prefix.size());

    const auto data = IsRiffPalette(bytes) ? DataChunk(bytes) : std::nullopt;
    const auto size = data ? WholeDataSize(bytes, *data) : std::nullopt;
    if (IsRiff(bytes) && (bytes.size() < 12 || (IsRiffPalette(bytes) && !size))) {
        CHECK(what == "Read beyond end of file" && e.code() == velloran::ErrorCode::ReadBeyondEnd,
              "RIFF content cut short failed with \"" + message + "\"");
        return;
    }
    if (IsRiffPalette(bytes)) {
        const std::uint64_t count = DataEntries(bytes, *data, *size);
        CHECK(count < std::uint64_t(PaletteSize),
              "a RIFF palette of " + std::to_string(count) + " entries failed");
        CHECK(what == std::to_string(count) + " entries; a Plus/4 palette needs 128" &&
                  e.code() == velloran::ErrorCode::InvalidPalette,
              "a RIFF palette of " + std::to_string(count) + " failed with \"" + message + "\"");
        return;
    }
    CHECK(e.code() == velloran::ErrorCode::InvalidPalette,
          "code " + std::to_string(e.code()) + " for \"" + message + "\"");
    if (IsRiff(bytes)) {
        CHECK(what == "a RIFF file, but not a palette", "RIFF content failed with " + message);
        return;
    }
    if (what == "binary data of no palette format known here") {
        CHECK(HasControlCharacters(bytes) && TextKind(bytes) == Kind::Vpl,
              "text called binary: " + message);
        return;
    }

    const Kind kind = TextKind(bytes);
    static const std::regex badLine("line ([1-9][0-9]*): expected three (hex numbers 00-FF|"
                                    "numbers 0-255)");
    static const std::regex jascHeader("line 2: expected JASC-PAL version 0100|"
                                       "line 3: expected the number of colours");
    static const std::regex tooFew("(line 3: )?(0|[1-9][0-9]*) entries; a Plus/4 palette "
                                   "needs 128");
    static const std::regex jascFewer("line 3: counts ([1-9][0-9]*) colours, but (0|[1-9][0-9]*) "
                                      "follow");
    static const std::regex jascMore("line ([1-9][0-9]*): more than the ([1-9][0-9]*) colours "
                                     "line 3 counts");
    std::smatch match;
    if (std::regex_match(what, match, badLine)) {
        CHECK((match[2] == "hex numbers 00-FF") == (kind == Kind::Vpl),
              "the wrong format's message: " + message);
        const auto line = Line(bytes, std::stoul(match[1]));
        CHECK(line.has_value(), "no such line: " + message);
        // Only JASC has no blank or comment lines.
        const std::size_t start = line->find_first_not_of(" \t");
        CHECK(kind == Kind::Jasc || (start != std::string_view::npos && (*line)[start] != '#'),
              "a blank or comment line blamed: " + message);
        return;
    }
    if (std::regex_match(what, match, tooFew)) {
        CHECK(match[1].length() == 0 || kind == Kind::Jasc,
              "a count line outside JASC: " + message);
        CHECK(match[2].length() <= 3 && std::stoi(match[2]) < PaletteSize,
              "enough entries called too few: " + message);
        return;
    }
    if (std::regex_match(what, match, jascFewer)) {
        CHECK(kind == Kind::Jasc && match[1].length() <= 20 && match[2].length() <= 20 &&
                  std::stoull(match[2]) < std::stoull(match[1]) &&
                  std::stoull(match[1]) >= std::uint64_t(PaletteSize),
              "a count line blamed: " + message);
        return;
    }
    if (std::regex_match(what, match, jascMore)) {
        const auto line = Line(bytes, std::stoul(match[1]));
        CHECK(kind == Kind::Jasc && line && !IsBlank(*line) && std::stoul(match[1]) > 3,
              "a line beyond the count blamed: " + message);
        return;
    }
    CHECK(std::regex_match(what, jascHeader) && kind == Kind::Jasc,
          "undocumented message: " + message);
}

// What a text palette that loaded must hold: the first three words of the lines that are not
// blank, comments or GIMP's header, read by strtoul rather than by the reader's parser: the first
// 128 of a .vpl text, every one of a GIMP palette, as many as a JASC palette's count line says.
std::vector<TColor> ReferenceEntries(std::string_view bytes, Kind kind) {
    const std::vector<std::string_view> lines = Lines(bytes);
    std::vector<TColor> entries;
    const int base = kind == Kind::Vpl ? 16 : 10;
    const std::size_t most = kind == Kind::Vpl    ? std::size_t(PaletteSize)
                             : kind == Kind::Jasc ? std::stoull(std::string(lines.at(2)))
                                                  : lines.size();
    std::size_t number = kind == Kind::Jasc ? 4 : kind == Kind::Gimp ? 2 : 1;
    for (; entries.size() < most && number <= lines.size(); ++number) {
        const std::string_view line = lines[number - 1];
        std::vector<std::string> words;
        for (std::size_t at = line.find_first_not_of(" \t"); at != std::string_view::npos;) {
            const std::size_t end = line.find_first_of(" \t", at);
            words.emplace_back(line.substr(at, end - at));
            at = line.find_first_not_of(" \t", end);
        }
        const bool gimpHeader = line.starts_with("Name:") || line.starts_with("Columns:");
        if (kind != Kind::Jasc &&
            (words.empty() || words[0].front() == '#' || (kind == Kind::Gimp && gimpHeader)))
            continue;
        CHECK(words.size() >= 3,
              "an entry loaded from line " + std::to_string(number) + " of fewer than three words");
        TColor entry = 0;
        for (int i = 0; i < 3; ++i) {
            const unsigned long channel =
                std::strtoul(words[std::size_t(i)].c_str(), nullptr, base);
            CHECK(channel <= 255, "a channel of " + std::to_string(channel) + " on line " +
                                      std::to_string(number) + " loaded");
            entry |= TColor(channel) << (8 * i);
        }
        entries.push_back(entry);
    }
    CHECK(kind != Kind::Jasc || entries.size() == most,
          "a JASC palette of fewer entry lines than it counts loaded");
    for (; kind == Kind::Jasc && number <= lines.size(); ++number)
        CHECK(IsBlank(lines[number - 1]), "a JASC palette with more than it counts loaded");
    return entries;
}

void CheckLoaded(std::string_view bytes, const TPalette& palette) {
    const bool riff = IsRiffPalette(bytes);
    const auto data = riff ? DataChunk(bytes) : std::nullopt;
    const auto size = data ? WholeDataSize(bytes, *data) : std::nullopt;
    CHECK(!riff || size, "a RIFF palette whose data chunk is not whole loaded");
    CHECK(!riff || DataEntries(bytes, *data, *size) >= std::uint64_t(PaletteSize),
          "a RIFF palette of fewer than 128 entries loaded");
    const std::size_t entries = riff ? *data + 12 : 0;
    for (int n = 0; n < PaletteSize; ++n) {
        if (riff) {
            const auto byte = [&](int i) {
                return TColor(static_cast<unsigned char>(bytes[entries + 4 * std::size_t(n) + i]));
            };
            const TColor stored = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
            CHECK(palette[n] == stored, "entry " + std::to_string(n) + " loaded as " +
                                            Hex(palette[n]) + ", file holds " + Hex(stored));
        }
    }
    if (!riff) {
        CHECK(!HasControlCharacters(bytes) || TextKind(bytes) != Kind::Vpl,
              "binary loaded as a .vpl text");
        const std::vector<TColor> reference = ReferenceEntries(bytes, TextKind(bytes));
        CHECK(reference.size() >= std::size_t(PaletteSize),
              "loaded from " + std::to_string(reference.size()) + " entry lines");
        for (int n = 0; n < PaletteSize; ++n)
            CHECK(palette[n] == reference[std::size_t(n)],
                  "text entry " + std::to_string(n) + " loaded as " + Hex(palette[n]) +
                      ", its line holds " + Hex(reference[std::size_t(n)]));
    }

    for (const velloran::PaletteFormatInfo& info : velloran::PaletteFormats()) {
        TPalette expected = palette;
        if (info.format != velloran::PaletteFormat::Riff)
            for (TColor& entry : expected)
                entry &= 0xFFFFFF;
        const std::string written = velloran::WritePalette(palette, info.format);
        try {
            const TPalette back =
                velloran::ParsePalette(written, "back" + std::string(info.extension));
            for (int n = 0; n < PaletteSize; ++n)
                CHECK(back[n] == expected[n], std::string(info.name) + " entry " +
                                                  std::to_string(n) + " read back as " +
                                                  Hex(back[n]) + ", written " + Hex(expected[n]));
        } catch (const Error& e) {
            Fail(std::string(info.name) + " written, read back failed: " + e.what());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        CheckLoaded(bytes, velloran::ParsePalette(bytes, kName));
    } catch (const Error& e) {
        CheckFailure(bytes, e);
    } catch (const std::exception& e) {
        Fail(std::string("unexpected exception: ") + e.what());
    } catch (...) {
        Fail("unexpected exception of unknown type");
    }
    return 0;
}
