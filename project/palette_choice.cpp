#include "project/palette_choice.h"

#include "core/app_dir.h"
#include "core/error.h"
#include "core/palette/named_palettes.h"
#include "core/palette/palette_file.h"
#include "core/palette/palette_formats.h"
#include "core/utf8_path.h"
#include "project/names_of.h"

namespace velloran {

std::vector<std::string> PaletteNames() {
    return NamesOf(NamedPalettes(), &NamedPalette::name);
}

PaletteChoice ChoosePalette(std::string_view text, const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / PathFromUtf8(text), error) ||
        !FindNamedPalette(text))
        return {PaletteChoice::Kind::File, std::string(text)};
    return {PaletteChoice::Kind::Named, std::string(text)};
}

std::filesystem::path PaletteFile(const PaletteChoice& choice,
                                  const std::filesystem::path& folder) {
    switch (choice.kind) {
    case PaletteChoice::Kind::Named:
        return {};
    case PaletteChoice::Kind::File:
        return folder / PathFromUtf8(choice.text);
    case PaletteChoice::Kind::Beside:
        break;
    }
    return AppDir() += PaletteFileName;
}

TPalette LoadChosenPalette(const PaletteChoice& choice, const std::filesystem::path& folder) {
    switch (choice.kind) {
    case PaletteChoice::Kind::Named:
        return FindNamedPalette(choice.text)->colours;
    case PaletteChoice::Kind::File:
        try {
            return ReadPalette(PaletteFile(choice, folder));
        } catch (const Error& e) {
            if (e.code() != ErrorCode::FileNotFound)
                throw;
            throw Error(ErrorCode::FileNotFound, choice.text +
                                                     ": File not found, and not a palette name (" +
                                                     CommaList(PaletteNames()) + ")");
        }
    case PaletteChoice::Kind::Beside:
        break;
    }
    const std::filesystem::path path = PaletteFile(choice, folder);
    TPalette entries{};
    try {
        LoadPalette(path, entries);
    } catch (const Error& e) {
        throw Error(e.code(), Utf8FromPath(path) + ": " + e.what());
    }
    return entries;
}

std::string PaletteText(const PaletteChoice& choice) {
    return choice.kind == PaletteChoice::Kind::Beside ? "the palette beside velloran-cli"
                                                      : choice.text;
}

PaletteChoice AbsolutePalette(const PaletteChoice& choice, const std::filesystem::path& folder) {
    if (choice.kind != PaletteChoice::Kind::File)
        return choice;
    return {choice.kind,
            Utf8FromPath(
                std::filesystem::absolute(folder / PathFromUtf8(choice.text)).lexically_normal())};
}

PaletteChoice RelativePalette(const PaletteChoice& choice, const std::filesystem::path& folder) {
    if (choice.kind != PaletteChoice::Kind::File)
        return choice;
    const std::filesystem::path file = PathFromUtf8(AbsolutePalette(choice, folder).text);
    const std::filesystem::path relative =
        file.lexically_relative(std::filesystem::absolute(folder).lexically_normal());
    if (relative.empty())
        return {choice.kind, Utf8FromPath(file)};
    // Forward slashes, so that a project saved on Windows opens on any system.
    const std::u8string text = relative.generic_u8string();
    return {choice.kind, std::string(text.begin(), text.end())};
}

} // namespace velloran
