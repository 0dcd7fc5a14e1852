#include "cli/arguments/help_format.h"
#include "cli/arguments/parse_failure.h"
#include "cli/commands/commands.h"
#include "cli/commands/rules_command.h"
#include "cli/exit_status.h"
#include "cli/process_io.h"
#include "export/output_error.h"
#include "export/source_header.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <new>

using namespace velloran;

namespace {

constexpr char Program[] = "velloran-cli";
// Copyright and licence apart, so that the manual page, made from this, keeps them apart too.
constexpr char Licence[] = "Copyright (c) 2026 the Velloran developers\n\nLicense MIT";

// The arguments without -o and --png and their files: where the outputs go is not what made them,
// and the same command writes the same table to a file as to standard output, with a picture
// anywhere or none.
std::vector<std::string> WithoutOutput(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (auto word = arguments.begin(); word != arguments.end(); ++word) {
        if (*word == "--") {
            kept.insert(kept.end(), word, arguments.end());
            break;
        }
        if (*word == "-o" || *word == "--output" || *word == "--png")
            word += word + 1 != arguments.end();
        else if (!word->starts_with("-o") && !word->starts_with("--output=") &&
                 !word->starts_with("--png="))
            kept.push_back(*word);
    }
    return kept;
}

int Run(int argc, char** argv) {
    CLI::App app("Colour gradients and fade tables for the Commodore Plus/4, matched to its "
                 "128-colour palette and written in your assembler's syntax.",
                 Program);
    const std::string version = std::string(Program) + " " VELLORAN_VERSION "\n" + Licence;
    app.set_version_flag("--version", version);
    // Before the commands, which take it over.
    app.formatter(std::make_shared<HelpFormat>());
    // The manual page is made from this, so it lists every command's options.
    app.set_help_all_flag("--help-all", "Print the help of every command and exit");
    app.require_subcommand(1);
    // As most programs do, a repeated option's last value counts.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    const std::vector<std::string> header = SourceHeader(WithoutOutput({argv + 1, argv + argc}));

    GradientArguments gradient;
    CLI::App* gradientCommand = AddGradientCommand(app, gradient);
    TableArguments fade;
    CLI::App* fadeCommand = AddFadeCommand(app, fade);
    PaletteOptions palette;
    CLI::App* paletteCommand = AddPaletteCommand(app, palette);

    CLI::App* palettesCommand = app.add_subcommand(
        "palettes", "Lists the named palettes: name, distinct colours, description");
    CLI::App* rulesCommand = app.add_subcommand("rules", "Lists the matching rules");
    for (CLI::App* command : app.get_subcommands({}))
        command->set_version_flag("--version", version);

    try {
        app.parse(argc, argv);
        if (*gradientCommand)
            RunGradientCommand(gradient, *gradientCommand, header);
        else if (*fadeCommand)
            RunFadeCommand(fade, header);
        else if (*paletteCommand)
            RunPaletteCommand(palette);
        else if (*rulesCommand)
            RunRulesCommand();
        else if (*palettesCommand)
            RunPalettesCommand();
    } catch (const CLI::ParseError& e) {
        // --help and --version end parsing too, successfully.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e);
        std::cerr << Program << ": " << ParseFailure(e, app, argc, argv) << '\n';
        return ExitStatus::Usage;
    }
    return ExitStatus::Success;
}

} // namespace

int main(int argc, char** argv) {
    WriteStandardStreamsAsBytes();
    std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    std::vector<char*> pointers;
    pointers.reserve(arguments.size());
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    try {
        return Run(static_cast<int>(pointers.size()), pointers.data());
    } catch (const std::bad_alloc&) {
        // The work's memory is given back by now; a long word is cut, as a person reads it.
        std::vector<std::string> words(arguments.begin() + 1, arguments.end());
        for (std::string& word : words)
            if (word.size() > 40)
                word.replace(40, std::string::npos, "...");
        std::cerr << Program << ": out of memory working out: " << CommandWords(words) << '\n';
        return ExitStatus::Failure;
    } catch (const ExitError& e) {
        std::cerr << Program << ": " << e.what() << '\n';
        return e.code();
    } catch (const OutputError& e) {
        std::cerr << Program << ": " << e.what() << '\n';
        return e.kind() == OutputError::Kind::NoMatch ? ExitStatus::NoMatch : ExitStatus::Usage;
    } catch (const std::exception& e) {
        std::cerr << Program << ": " << e.what() << '\n';
        return ExitStatus::Failure;
    }
}
