#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// How one output format writes a table of palette codes and, for the assemblers, the raster
// routine's labels, constants and data. Every format is a row of data here, written by the
// writers below and AssemblySource.
struct OutputSyntax {
    std::string_view name;
    std::string_view label;     // a line naming a table, "{}" standing for the name; empty: none
    std::string_view indent;    // before every directive
    std::string_view directive; // starts every line of values
    std::string_view prefix;    // before every value
    std::string_view separator; // between values
    std::string_view lineEnd;   // after every line of values
    std::string_view tableEnd;  // a line closing every table
    std::string_view align;     // starts the next table on a 256-byte page, padding with 0
    std::size_t perLine;        // values a line; 0 puts a whole row on one line
    std::string_view missing;   // a step without a match; empty: the format cannot show one
    std::string_view comment;   // a comment line, "{}" standing for its text; empty: none
    std::string_view segment;   // puts the tables in a named segment; empty: none
    // A table of several rows is an array of arrays, and tables by step are the rows of one:
    // a C program that uses any of them then uses the whole, so no compiler calls the rest unused.
    bool arrays;
    std::string_view constant;    // "{}" for the name, then the value; empty: no routine
    std::string_view fill;        // "{}" for the count, then the value
    std::string_view accumulator; // after LSR for the accumulator; empty: nothing
};

std::span<const OutputSyntax> OutputSyntaxes();
const OutputSyntax* FindOutputSyntax(std::string_view name);

// The pattern with each "{}" replaced by the next value.
std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> values);

struct CodeTable {
    std::string label;                  // empty: unnamed
    std::vector<std::vector<int>> rows; // palette codes, -1 where no entry matched
};

// How the tables are written beyond the syntax.
struct TableStyle {
    std::vector<std::string> header; // the lines of a comment at the top
    std::string segment;             // empty: the current one
    bool align = false;
    bool lower = false; // lower-case hex digits
};

// For a step without a match in a format that cannot show one: throws OutputError, NoMatch.
[[noreturn]] void ThrowNoMatch();

// What every source file starts with: the header as a comment, and the segment.
std::string SourceStart(const OutputSyntax& syntax, const TableStyle& style);

// Hex digits in lower case when lower is set, as --lower asks: "$FF19" becomes "$ff19".
std::string HexCase(std::string text, bool lower);

// Each row starts a new line. Throws as ThrowNoMatch when a code is -1 and the format cannot
// show it.
std::string WriteCodeTables(const OutputSyntax& syntax, std::span<const CodeTable> tables,
                            const TableStyle& style);

} // namespace velloran
