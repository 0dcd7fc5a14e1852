#include "cli/arguments/help_format.h"

#include "cli/arguments/project_option.h"

#include <algorithm>
#include <vector>

namespace velloran {

namespace {

constexpr std::size_t Width = 80;
// Where an entry's description starts.
constexpr std::size_t Column = 30;

// The words of text in lines that end by Width, the first starting at column indent and the
// others indented to it.
std::string Wrapped(const std::string& text, std::size_t indent) {
    std::string wrapped;
    std::size_t at = indent;
    for (std::size_t start = text.find_first_not_of(' '); start != std::string::npos;) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        if (at > indent && at + 1 + word.size() > Width) {
            wrapped += '\n' + std::string(indent, ' ');
            at = indent;
        } else if (at > indent) {
            wrapped += ' ';
            ++at;
        }
        wrapped += word;
        at += word.size();
        start = text.find_first_not_of(' ', end);
    }
    return wrapped;
}

// A name and its description, which starts at Column, on the next line when the name is longer.
std::string Entry(const std::string& name, const std::string& description) {
    const std::string entry = "  " + name;
    const std::string gap = entry.size() + 2 > Column ? "\n" + std::string(Column, ' ')
                                                      : std::string(Column - entry.size(), ' ');
    return entry + gap + Wrapped(description, Column) + '\n';
}

bool IsHelpOrVersion(const CLI::App& command, const CLI::Option* option) {
    return option == command.get_help_ptr() || option == command.get_help_all_ptr() ||
           option == command.get_version_ptr();
}

// An option as a form of the command shows it: its shortest name and its value.
std::string InForm(const CLI::Option& option) {
    const std::string name = option.get_snames().empty() ? "--" + option.get_lnames().front()
                                                         : "-" + option.get_snames().front();
    return option.get_type_size() == 0 ? name : name + " " + option.get_type_name();
}

// The forms of a command: its arguments and required options, then [OPTIONS] for the others;
// where it takes a project, the project with the options that may go with it.
std::vector<std::string> Forms(const CLI::App& command, const std::string& name,
                               const CLI::Formatter& format) {
    std::string typed = name;
    bool optional = false;
    for (const CLI::Option* option : command.get_options()) {
        if (IsHelpOrVersion(command, option))
            continue;
        if (option->get_positional())
            typed += " " + format.make_option_usage(option);
        else if (option->get_required())
            typed += " " + InForm(*option);
        else
            optional = true;
    }
    std::vector<std::string> forms{typed + (optional ? " [OPTIONS]" : "")};
    if (const CLI::Option* project = command.get_option_no_throw("--project")) {
        std::string withProject = name + " " + InForm(*project);
        for (const std::string_view output : ProjectOutputs)
            withProject += " [" + InForm(*command.get_option_no_throw(std::string(output))) + "]";
        forms.push_back(withProject);
    }
    return forms;
}

} // namespace

std::string HelpFormat::make_help(const CLI::App* app, std::string name,
                                  CLI::AppFormatMode mode) const {
    if (mode == CLI::AppFormatMode::Sub)
        return make_expanded(app);
    const std::vector<const CLI::App*> commands = app->get_subcommands({});
    std::vector<std::string> forms;
    if (commands.empty())
        forms = Forms(*app, name, *this);
    for (const CLI::App* command : commands)
        for (const std::string& form : Forms(*command, name + " " + command->get_name(), *this))
            forms.push_back(form);

    std::string help;
    for (const std::string& form : forms)
        help += (help.empty() ? "Usage: " : "\n   or: ") + form;
    help += "\n\n" + Wrapped(app->get_description(), 0) + "\n";
    if (!commands.empty()) {
        help += "\nCommands:\n";
        for (const CLI::App* command : commands)
            help += Entry(command->get_name(), command->get_description());
    }
    for (const bool positional : {true, false}) {
        std::vector<const CLI::Option*> options =
            app->get_options([positional](const CLI::Option* option) {
                return option->get_positional() == positional;
            });
        // The help and version flags first, though a command gets --version last.
        std::stable_partition(options.begin(), options.end(), [app](const CLI::Option* option) {
            return IsHelpOrVersion(*app, option);
        });
        if (!options.empty())
            help += positional ? "\nArguments:\n" : "\nOptions:\n";
        for (const CLI::Option* option : options)
            help += make_option(option, positional);
    }
    if (mode == CLI::AppFormatMode::All)
        for (const CLI::App* command : commands)
            help += '\n' + make_expanded(command);
    return help;
}

std::string HelpFormat::make_expanded(const CLI::App* command) const {
    std::string entries;
    for (const CLI::Option* option : command->get_options())
        if (!IsHelpOrVersion(*command, option))
            entries += make_option(option, option->get_positional());
    return command->get_name() + ":\n  " + Wrapped(command->get_description(), 2) + "\n" +
           (entries.empty() ? "" : "\n" + entries);
}

std::string HelpFormat::make_option(const CLI::Option* option, bool positional) const {
    return Entry(make_option_name(option, positional) + make_option_opts(option),
                 make_option_desc(option));
}

// Its names apart, "-o, --output", as help2man marks up each.
std::string HelpFormat::make_option_name(const CLI::Option* option, bool positional) const {
    std::string names = CLI::Formatter::make_option_name(option, positional);
    for (std::size_t comma = names.find(','); comma != std::string::npos;
         comma = names.find(',', comma + 2))
        names.insert(comma + 1, " ");
    return names;
}

// The value an option takes and its default. What goes with what, and what is required, the
// descriptions and the usage say.
std::string HelpFormat::make_option_opts(const CLI::Option* option) const {
    if (option->get_positional())
        return option->get_expected_max() >= CLI::detail::expected_max_vector_size ? "..." : "";
    if (option->get_type_size() == 0)
        return "";
    const std::string value = " " + option->get_type_name();
    return option->get_default_str().empty() ? value : value + "=" + option->get_default_str();
}

} // namespace velloran
