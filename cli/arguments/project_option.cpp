#include "cli/arguments/project_option.h"

namespace velloran {

void AddProjectOption(CLI::App& command, std::string& project) {
    std::vector<CLI::Option*> required;
    CLI::Option* projectOption = command.add_option(
        "--project", project, "Takes every input from this .velloran project file");
    for (CLI::Option* option : command.get_options()) {
        const std::string name = option->get_name();
        if (option == projectOption || name == "--help" || name == "--output" || name == "--png")
            continue;
        option->excludes(projectOption);
        if (option->get_required()) {
            option->required(false);
            required.push_back(option);
        }
    }
    command.parse_complete_callback([required, &project, name = command.get_name()] {
        if (!project.empty())
            return;
        for (CLI::Option* option : required)
            if (option->count() == 0)
                throw CLI::RequiredError(name + " needs " + option->get_name(),
                                         CLI::ExitCodes::RequiredError);
    });
}

} // namespace velloran
