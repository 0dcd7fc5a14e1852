#include "cli/arguments/parse_failure.h"

#include "cli/arguments/closest_name.h"
#include "export/source_header.h"

#include <algorithm>

namespace velloran {

std::string ParseFailure(const CLI::ParseError& error, const CLI::App& app, int argc, char** argv) {
    std::string commands;
    const std::vector<const CLI::App*> all = app.get_subcommands({});
    for (std::size_t i = 0; i < all.size(); ++i)
        commands += (i == 0 ? "" : i + 1 == all.size() ? " and " : ", ") + all[i]->get_name();
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    const CLI::App& command = chosen.empty() ? app : *chosen.front();
    // The parser reports a missing command before a word it does not know.
    if (chosen.empty() && argc > 1 && argv[1][0] != '-')
        return "unknown command '" + std::string(argv[1]) + "'; the commands are " + commands;
    if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        if (chosen.empty())
            return "no command given; the commands are " + commands;
        for (const CLI::Option* option : command.get_options())
            if (option->get_required() && option->count() == 0)
                return command.get_name() + " needs " + option->get_name();
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        const std::vector<std::string> extras = app.remaining(true);
        const auto unknown = std::ranges::find_if(
            extras, [](const std::string& word) { return word.size() > 1 && word[0] == '-'; });
        if (unknown == extras.end())
            return extras.empty() ? error.what() : "unexpected argument '" + extras.front() + "'";
        const std::string name = unknown->substr(0, unknown->find('='));
        std::vector<std::string> names;
        for (const CLI::Option* option : command.get_options())
            for (const std::string& longName : option->get_lnames())
                names.push_back("--" + longName);
        // The command's own option, given before the command: the words before it go after it.
        const auto commandAt = std::find(argv + 1, argv + argc, command.get_name());
        if (std::find(names.begin(), names.end(), name) != names.end() &&
            commandAt != argv + argc && std::find(argv + 1, commandAt, *unknown) != commandAt) {
            std::vector<std::string> words{command.get_name()};
            words.insert(words.end(), commandAt + 1, argv + argc);
            words.insert(words.end(), argv + 1, commandAt);
            return name + " belongs after the command: " + app.get_name() + " " +
                   CommandWords(words);
        }
        const std::string meant = ClosestName(name, names);
        return "unknown option " + name + (meant.empty() ? "" : "; did you mean " + meant + "?");
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        const std::string what = error.what();
        const std::string name = what.substr(0, what.find(':'));
        // Files and the palettes compared are not options whose last value may count: which
        // one was meant is anybody's guess.
        if (name == "--compare")
            return name + ": needs two palettes, A and B";
        const CLI::Option* option = command.get_option_no_throw(name);
        if (option && option->count() > std::size_t(option->get_items_expected_max()))
            return name + " is given more than once";
        return name + " needs a value";
    }
    return error.what();
}

} // namespace velloran
