#pragma once

#include <string>
#include <vector>

namespace velloran {

// The comment lines that a source file from velloran-cli starts with: the command that made it,
// from its arguments after the program's name, as a shell would take it back (quoted where the
// shell would read it otherwise, line breaks as spaces), and that it is generated.
std::vector<std::string> SourceHeader(const std::vector<std::string>& arguments);

// The arguments as a shell would take them back, as the header names them.
std::string CommandWords(const std::vector<std::string>& arguments);

} // namespace velloran
