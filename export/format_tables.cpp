#include "export/format_tables.h"

#include "export/code_bytes.h"
#include "project/design_choices.h"

namespace velloran {

namespace {

const OutputSyntax* SyntaxOf(OutputFormat format) {
    return FindOutputSyntax(FormatName(format));
}

} // namespace

UsedSettings UsedSettingsOf(const OutputSettings& output) {
    const OutputSyntax* syntax = SyntaxOf(output.format);
    const bool routine = syntax && !syntax->constant.empty();
    const bool withRoutine = routine && output.routine;
    return {syntax && !syntax->label.empty(),
            !withRoutine &&
                (output.format == OutputFormat::Bin || (syntax && !syntax->align.empty())),
            syntax && !syntax->segment.empty(),
            syntax != nullptr,
            routine,
            withRoutine || output.format == OutputFormat::Prg};
}

std::vector<std::string> RoutineFormatNames() {
    std::vector<std::string> names;
    for (const OutputSyntax& syntax : OutputSyntaxes())
        if (!syntax.constant.empty())
            names.emplace_back(syntax.name);
    return names;
}

bool IsBinary(OutputFormat format) {
    return format == OutputFormat::Bin || format == OutputFormat::Prg;
}

std::string TableLabel(const OutputSettings& output, const std::string& fallback) {
    if (!UsedSettingsOf(output).label)
        return {};
    return output.label.empty() ? fallback : output.label;
}

std::string WriteTables(const OutputSettings& output, const std::vector<std::string>& header,
                        std::span<const CodeTable> tables) {
    const UsedSettings takes = UsedSettingsOf(output);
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
