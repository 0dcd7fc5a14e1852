#include "cli/arguments/project_option.h"

#include <algorithm>

namespace velloran {

void AddProjectOption(CLI::App& command, std::string& project) {
    // They stay required for the help, which shows the command's form without a project; the
    // project, as soon as it is read, lifts that.
    const std::vector<CLI::Option*> required =
        command.get_options([](const CLI::Option* option) { return option->get_required(); });
    command
        .add_option_function<std::string>(
            "--project",
            [required, &project](const std::string& file) {
                if (file.empty())
                    throw CLI::ValidationError("--project", "'' is not a file name");
                project = file;
                for (CLI::Option* option : required)
                    option->required(false);
            },
            "Takes every input from this .velloran project file")
        ->type_name("FILE")
        ->trigger_on_parse();
    // Checked here rather than by CLI11's excludes, which would print under every option.
    command.parse_complete_callback([&command, &project] {
        if (project.empty())
            return;
        for (const CLI::Option* option : command.get_options()) {
            const bool allowed =
                std::ranges::find(ProjectOutputs, option->get_name()) != ProjectOutputs.end();
            if (option->count() > 0 && !allowed && option->get_name() != "--project")
                throw CLI::ExcludesError(option->get_name(), "--project");
        }
    });
}

} // namespace velloran
