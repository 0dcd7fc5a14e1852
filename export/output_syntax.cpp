#include "export/output_syntax.h"

#include "core/palette/code_text.h"
#include "export/output_error.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velloran {

namespace {

// Directives, labels, constants and alignment as each assembler's manual gives them. Directives
// are indented because DASM takes anything in the first column for a label. Alignment names its
// fill, since ACME's own is $EA and ca65's the linker's. Kick Assembler's constants need their
// directive, and 64tass warns of LSR without its A.
constexpr std::string_view Indent = "        ";
constexpr std::array Syntaxes{
    // name, label, indent, directive, prefix, separator, lineEnd, tableEnd, align, perLine,
    // missing, comment, segment, arrays, constant, fill, accumulator
    OutputSyntax{"line", "", "", "", "", " ", "", "", "", 0, "--", "", "", false, "", "", ""},
    OutputSyntax{"commas", "", "", "", "", ", ", "", "", "", 0, "--", "", "", false, "", "", ""},
    OutputSyntax{"acme", "{}", Indent, "!byte ", "$", ", ", "", "", "!align 255, 0, 0", 16, "",
                 "; {}", "", false, "{} = {}", "!fill {}, {}", ""},
    OutputSyntax{"ca65", "{}:", Indent, ".byte ", "$", ", ", "", "", ".align 256, 0", 16, "",
                 "; {}", ".segment \"{}\"", false, "{} = {}", ".res {}, {}", "a"},
    OutputSyntax{"kickass", "{}:", Indent, ".byte ", "$", ", ", "", "", ".align $100", 16, "",
                 "// {}", "", false, ".label {} = {}", ".fill {}, {}", ""},
    OutputSyntax{"64tass", "{}", Indent, ".byte ", "$", ", ", "", "", ".align $100, 0", 16, "",
                 "; {}", "", false, "{} = {}", ".fill {}, {}", "a"},
    OutputSyntax{"dasm", "{}", Indent, "dc.b ", "$", ", ", "", "", "ALIGN 256, 0", 16, "", "; {}",
                 "", false, "{} = {}", "ds.b {}, {}", ""},
    OutputSyntax{"c", "static const unsigned char {} = {", "    ", "", "0x", ", ", ",", "};", "",
                 16, "", "/* {} */", "", true, "", "", ""},
};

std::string Fill(std::string_view pattern, std::string_view text) {
    return Substitute(pattern, {text}) + '\n';
}

// A C comment ends at the first "*/", whatever it is part of.
std::string CommentText(const OutputSyntax& syntax, std::string text) {
    if (syntax.comment.ends_with("*/"))
        for (std::size_t at = text.find("*/"); at != text.npos; at = text.find("*/", at))
            text.insert(at + 1, " ");
    return text;
}

std::string Code(const OutputSyntax& syntax, int code, bool lower) {
    if (code < 0)
        return std::string(syntax.missing);
    return std::string(syntax.prefix) + HexCase(CodeText(code), lower);
}

std::string Values(const OutputSyntax& syntax, const std::vector<int>& row, std::string_view indent,
                   bool lower) {
    std::string text;
    const std::size_t perLine = syntax.perLine ? syntax.perLine : row.size();
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] < 0 && syntax.missing.empty())
            ThrowNoMatch();
        if (i % perLine == 0)
            (text += indent) += syntax.directive;
        else
            text += syntax.separator;
        text += Code(syntax, row[i], lower);
        if ((i + 1) % perLine == 0 || i + 1 == row.size())
            (text += syntax.lineEnd) += '\n';
    }
    return text;
}

// "name[]", or "name[rows][columns]" for a table of several rows.
std::string ArrayName(const CodeTable& table) {
    if (table.rows.size() < 2)
        return table.label + "[]";
    return table.label + "[" + std::to_string(table.rows.size()) + "][" +
           std::to_string(table.rows.front().size()) + "]";
}

} // namespace

std::span<const OutputSyntax> OutputSyntaxes() {
    return Syntaxes;
}

const OutputSyntax* FindOutputSyntax(std::string_view name) {
    const auto* found = std::find_if(Syntaxes.begin(), Syntaxes.end(),
                                     [&](const OutputSyntax& s) { return s.name == name; });
    return found == Syntaxes.end() ? nullptr : found;
}

std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    for (std::string_view value : values) {
        const std::size_t at = pattern.find("{}");
        (text += pattern.substr(0, at)) += value;
        pattern.remove_prefix(at + 2);
    }
    return text += pattern;
}

std::string HexCase(std::string text, bool lower) {
    if (lower)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void ThrowNoMatch() {
    throw OutputError(
        OutputError::Kind::NoMatch,
        "a step has no palette match under this rule; --format line shows which (as --)");
}

std::string SourceStart(const OutputSyntax& syntax, const TableStyle& style) {
    std::string text;
    if (!syntax.comment.empty())
        for (const std::string& line : style.header)
            text += Fill(syntax.comment, CommentText(syntax, line));
    if (!style.segment.empty())
        (text += syntax.indent) += Fill(syntax.segment, style.segment);
    return text;
}

std::string WriteCodeTables(const OutputSyntax& syntax, std::span<const CodeTable> tables,
                            const TableStyle& style) {
    std::string text = SourceStart(syntax, style);
    for (const CodeTable& table : tables) {
        if (style.align)
            ((text += syntax.indent) += syntax.align) += '\n';
        const bool nested = syntax.arrays && table.rows.size() > 1;
        const std::string indent =
            std::string(syntax.indent) + (nested ? std::string(syntax.indent) : "");
        if (!table.label.empty())
            text += Fill(syntax.label, syntax.arrays ? ArrayName(table) : table.label);
        for (const std::vector<int>& row : table.rows) {
            if (nested)
                (text += syntax.indent) += "{\n";
            text += Values(syntax, row, indent, style.lower);
            if (nested)
                (text += syntax.indent) += "},\n";
        }
        if (!syntax.tableEnd.empty())
            (text += syntax.tableEnd) += '\n';
    }
    return text;
}

} // namespace velloran
