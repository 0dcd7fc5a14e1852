#include "cli/output/output_syntax.h"

#include "cli/exit_status.h"
#include "core/palette/code_text.h"
#include "core/error.h"

#include <algorithm>
#include <array>

namespace velloran {

namespace {

// Directives, labels and alignment as each assembler's manual gives them. Directives are
// indented because DASM takes anything in the first column for a label.
constexpr std::string_view Indent = "        ";
constexpr std::array Syntaxes{
    // name, label, indent, directive, prefix, separator, lineEnd, tableEnd, align, perLine,
    // missing, needsLabel
    OutputSyntax{"line", "", "", "", "", " ", "", "", "", 0, "--", false},
    OutputSyntax{"commas", "", "", "", "", ", ", "", "", "", 0, "--", false},
    OutputSyntax{"acme", "{}", Indent, "!byte ", "$", ", ", "", "", "!align 255, 0", 16, "", false},
    OutputSyntax{"ca65", "{}:", Indent, ".byte ", "$", ", ", "", "", ".align 256", 16, "", false},
    OutputSyntax{"kickass", "{}:", Indent, ".byte ", "$", ", ", "", "", ".align $100", 16, "",
                 false},
    OutputSyntax{"64tass", "{}", Indent, ".byte ", "$", ", ", "", "", ".align $100", 16, "", false},
    OutputSyntax{"dasm", "{}", Indent, "dc.b ", "$", ", ", "", "", "ALIGN 256", 16, "", false},
    OutputSyntax{"c", "static const unsigned char {}[] = {", "    ", "", "0x", ", ", ",", "};", "",
                 16, "", true},
};

std::string Label(std::string_view pattern, std::string_view name) {
    std::string line(pattern);
    return line.replace(line.find("{}"), 2, name);
}

} // namespace

std::span<const OutputSyntax> OutputSyntaxes() {
    return Syntaxes;
}

const OutputSyntax* FindOutputSyntax(std::string_view name) {
    const auto* found = std::ranges::find(Syntaxes, name, &OutputSyntax::name);
    return found == Syntaxes.end() ? nullptr : found;
}

std::string WriteCodeTables(const OutputSyntax& syntax, std::span<const CodeTable> tables,
                            bool align) {
    std::string text;
    for (const CodeTable& table : tables) {
        if (align)
            ((text += syntax.indent) += syntax.align) += '\n';
        if (!table.label.empty())
            text += Label(syntax.label, table.label) + '\n';
        for (const std::vector<int>& row : table.rows) {
            const std::size_t perLine = syntax.perLine ? syntax.perLine : row.size();
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (row[i] < 0 && syntax.missing.empty())
                    throw Error(ExitStatus::Failure,
                                "a step has no palette match under this rule; --format line "
                                "shows which (as --)");
                if (i % perLine == 0)
                    (text += syntax.indent) += syntax.directive;
                else
                    text += syntax.separator;
                text += row[i] < 0 ? std::string(syntax.missing)
                                   : std::string(syntax.prefix) + CodeText(row[i]);
                if ((i + 1) % perLine == 0 || i + 1 == row.size())
                    (text += syntax.lineEnd) += '\n';
            }
        }
        if (!syntax.tableEnd.empty())
            (text += syntax.tableEnd) += '\n';
    }
    return text;
}

} // namespace velloran
