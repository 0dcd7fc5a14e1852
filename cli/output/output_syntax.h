#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// How one output format writes a table of palette codes. Every format is a row of data here,
// written by the one writer below.
struct OutputSyntax {
    std::string_view name;
    std::string_view label;     // a line naming a table, "{}" standing for the name; empty: none
    std::string_view indent;    // before every directive
    std::string_view directive; // starts every line of values
    std::string_view prefix;    // before every value
    std::string_view separator; // between values
    std::string_view lineEnd;   // after every line of values
    std::string_view tableEnd;  // a line closing every table
    std::string_view align;     // starts the next table on a 256-byte page; empty: none
    std::size_t perLine;        // values a line; 0 puts a whole row on one line
    std::string_view missing;   // a step without a match; empty: the format cannot show one
    bool needsLabel;            // the language has no unnamed tables
};

std::span<const OutputSyntax> OutputSyntaxes();
const OutputSyntax* FindOutputSyntax(std::string_view name);

struct CodeTable {
    std::string label;                  // empty: unnamed
    std::vector<std::vector<int>> rows; // palette codes, -1 where no entry matched
};

// Each row starts a new line. Throws Error when a code is -1 and the format cannot show it.
std::string WriteCodeTables(const OutputSyntax& syntax, std::span<const CodeTable> tables,
                            bool align);

} // namespace velloran
