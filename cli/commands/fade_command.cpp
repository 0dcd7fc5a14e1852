#include "cli/arguments/command_inputs.h"
#include "cli/arguments/default_palette_warning.h"
#include "cli/arguments/option_parsing.h"
#include "cli/arguments/project_option.h"
#include "cli/commands/commands.h"
#include "core/gradient/fade_table.h"
#include "export/design_output.h"
#include "export/output_error.h"
#include "export/project_command.h"
#include "project/design_choices.h"
#include "project/fade_steps.h"

#include <variant>

namespace velloran {

namespace {

void Run(const TableCommand& command) {
    // Before the terminal's refusal of binary, which would not say what is wrong.
    CheckFadeFormat(command.project.output.format);
    CheckOutputFiles(command.project.output.format, command.files,
                     PaletteFile(command.project.palette, command.folder));
    WarnOfDefaultPaletteLayout(command.project.palette);
    const TPalette palette = LoadChosenPalette(command.project.palette, command.folder);
    const auto fades = ComputeFade(command.project, palette);
    WriteResults(
        FadeOutput(command.project, fades, palette, command.header),
        [&] { return FadeOutputPicture(fades, palette); }, command.files);
}

} // namespace

CLI::App* AddFadeCommand(CLI::App& app, TableArguments& arguments) {
    Project& fade = arguments.project;
    CLI::App* fadeCommand = app.add_subcommand(
        "fade", "Fade tables: every colour of a list stepped towards one target colour");
    AddParsed(*fadeCommand, "--to", ParsedInto(fade.fade.to, ParseColorChoice, ColorWhat),
              "Colour to fade towards: a palette code or #RRGGBB")
        ->type_name("COLOUR")
        ->required();
    AddParsed(
        *fadeCommand, "--codes",
        [&fade](const std::string& text) {
            auto parsed = ParseCodeList(text);
            if (auto* problem = std::get_if<std::string>(&parsed))
                return std::move(*problem);
            fade.fade.codes = std::get<std::vector<int>>(std::move(parsed));
            return std::string();
        },
        "Colours to fade: codes and ranges such as 00-0F,71 (default 00-7F, all; at most " +
            std::to_string(MaxFadeCodes) + ")")
        ->type_name("LIST");
    AddParsed(*fadeCommand, "--layout",
              ParsedInto(fade.fade.layout, FindLayout, OneOf(LayoutNames())),
              "by-step: a 128-byte table per step, indexed by colour code; by-colour: a "
              "row of steps per colour")
        ->type_name("LAYOUT")
        ->default_str(std::string(LayoutName(fade.fade.layout)));
    fadeCommand->add_flag("--keep-hue", fade.fade.keepHue,
                          "Matches each colour's steps only among its own hue and black: a fade "
                          "that changes only the luminance");
    // A fade makes no program: prg is refused with the reason, and not offered.
    std::vector<std::string> formats = FormatNames();
    std::erase(formats, std::string(FormatName(OutputFormat::Prg)));
    AddTableOptions(*fadeCommand, fade, fade.fade.steps, arguments.files, formats);
    AddProjectOption(*fadeCommand, arguments.projectFile);
    return fadeCommand;
}

void RunFadeCommand(const TableArguments& arguments, const std::vector<std::string>& header) {
    if (arguments.projectFile.empty())
        CheckFormatSettings(arguments.project.output);
    try {
        Run(CommandFor(arguments.project, arguments, header, FadeCommandHeader));
    } catch (const OutputError& e) {
        throw Named(e, arguments.projectFile);
    }
}

} // namespace velloran
