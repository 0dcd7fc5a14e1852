#include "export/preview_text.h"

#include "core/palette/code_text.h"
#include "export/bar_json.h"

#include <cstdio>

namespace velloran {

namespace {

constexpr std::size_t BlockWidth = 6;

// The text centred on a block of the colour, in black or white, whichever reads better on it;
// without a colour, the text alone.
std::string Block(std::optional<TColor> color, const std::string& text) {
    const std::size_t left = (BlockWidth - text.size()) / 2;
    std::string padded =
        std::string(left, ' ') + text + std::string(BlockWidth - left - text.size(), ' ');
    if (!color)
        return padded;
    const int r = GetR(*color), g = GetG(*color), b = GetB(*color);
    const int ink = 299 * r + 587 * g + 114 * b >= 128000 ? 0 : 255;
    char escape[48];
    std::snprintf(escape, sizeof escape, "\x1b[48;2;%d;%d;%dm\x1b[38;2;%d;%d;%dm", r, g, b, ink,
                  ink, ink);
    return escape + padded + "\x1b[0m";
}

std::string CodeBlock(int code, const TPalette& palette) {
    return code >= 0 ? Block(palette[code], CodeText(code)) : Block(std::nullopt, "--");
}

// "--" where there is no value.
std::string Number(const Json& value, const char* format) {
    if (value.is_null())
        return "--";
    char text[24];
    std::snprintf(text, sizeof text, format, value.get<double>());
    return text;
}

} // namespace

std::string BarPreview(const BarLines& bar, const TPalette& palette) {
    const bool interlaced = !bar.codes.codesB.empty();
    std::string text = interlaced ? "line  target  code A  code B  seen     dE00\n"
                                  : "line  target  code    seen     dE00\n";
    const Json entries = BarEntriesJson(bar, palette);
    for (std::size_t i = 0; i < bar.targets.size(); ++i) {
        char line[24];
        std::snprintf(line, sizeof line, "%4zu", i);
        ((text += line) += "  ") += Block(bar.targets[i], "");
        (text += "  ") += CodeBlock(bar.codes.codes[i], palette);
        if (interlaced)
            (text += "  ") += CodeBlock(bar.codes.codesB[i], palette);
        ((text += "  ") += Block(bar.seen[i], "")) += "  ";
        (text += Number(entries[i]["dE00"], "%5.2f")) += '\n';
    }
    const Json difference = BarDeltaE00Json(bar);
    return text + "dE00 mean " + Number(difference["mean"], "%.2f") + ", largest " +
           Number(difference["max"], "%.2f") + '\n';
}

std::string FadePreview(const std::vector<int>& codes, const std::vector<std::vector<int>>& matches,
                        const TPalette& palette) {
    std::string text;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        text += CodeText(codes[i]) + "  ";
        for (int match : matches[i])
            text += CodeBlock(match, palette);
        text += '\n';
    }
    return text;
}

} // namespace velloran
