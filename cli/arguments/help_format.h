#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace velloran {

// velloran-cli's help: the usage first, with every form of each command (one with --project
// where it has one), then the description, and the entries wrapped at 80 columns. --help-all
// adds a section for each command, laid out as help2man reads it: `Usage:` and `or:` lines for
// the synopsis, the command list before `Options:`, a `name:` line for each command's section,
// and entries that begin with their names.
class HelpFormat : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    std::string make_expanded(const CLI::App* command) const override;
    std::string make_option(const CLI::Option* option, bool positional) const override;
    std::string make_option_name(const CLI::Option* option, bool positional) const override;
    std::string make_option_opts(const CLI::Option* option) const override;
};

} // namespace velloran
