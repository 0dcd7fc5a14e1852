#include "export/format_tables.h"

#include "export/code_bytes.h"
#include "project/design_choices.h"

namespace velloran {

namespace {

const OutputSyntax* SyntaxOf(OutputFormat format) {
    return FindOutputSyntax(FormatName(format));
}

} // namespace

FormatTakes TakesOf(OutputFormat format) {
    const OutputSyntax* syntax = SyntaxOf(format);
    return {syntax && !syntax->label.empty(),
            format == OutputFormat::Bin || (syntax && !syntax->align.empty()),
            syntax && !syntax->segment.empty(), syntax != nullptr};
}

std::string TableLabel(const OutputSettings& output, const std::string& fallback) {
    if (!TakesOf(output.format).label)
        return {};
    return output.label.empty() ? fallback : output.label;
}

std::string WriteTables(const OutputSettings& output, const std::vector<std::string>& header,
                        std::span<const CodeTable> tables) {
    const FormatTakes takes = TakesOf(output.format);
    const bool align = takes.align && output.align;
    CheckAddressable(tables, align);
    const OutputSyntax* syntax = SyntaxOf(output.format);
    if (!syntax)
        return CodeBytes(tables, align);
    return WriteCodeTables(*syntax, tables,
                           {header, takes.segment ? output.segment : std::string(), align,
                            takes.lower && output.lower});
}

} // namespace velloran
