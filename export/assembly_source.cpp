#include "export/assembly_source.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>

namespace velloran {

namespace {

// As each assembler's manual gives them. Statements are indented because DASM takes anything
// in the first column for a label; KickAssembler's constants need their directive, and
// 64tass warns of LSR without its A.
constexpr std::array Syntaxes{
    AssemblerSyntax{"acme", "{}", "{} = {}", "!byte ", "!fill {}, {}", ";", ""},
    AssemblerSyntax{"ca65", "{}:", "{} = {}", ".byte ", ".res {}, {}", ";", "a"},
    AssemblerSyntax{"64tass", "{}", "{} = {}", ".byte ", ".fill {}, {}", ";", "a"},
    AssemblerSyntax{"kickass", "{}:", ".label {} = {}", ".byte ", ".fill {}, {}", "//", ""},
    AssemblerSyntax{"dasm", "{}", "{} = {}", "dc.b ", "ds.b {}, {}", ";", ""},
};

constexpr std::string_view Indent = "        ";
// Remarks start in this column, or one space after a longer statement.
constexpr std::size_t RemarkColumn = 40;
constexpr std::size_t BytesPerLine = 16;

// The pattern with each "{}" replaced by the next value.
std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    for (std::string_view value : values) {
        const std::size_t at = pattern.find("{}");
        (text += pattern.substr(0, at)) += value;
        pattern.remove_prefix(at + 2);
    }
    return text += pattern;
}

std::string Hex(int value) {
    char text[8];
    std::snprintf(text, sizeof text, value > 0xFF ? "$%04X" : "$%02X",
                  static_cast<unsigned>(value));
    return text;
}

std::string ExpressionText(const Expression& expression) {
    std::string text = expression.part == Expression::Part::Low    ? "<"
                       : expression.part == Expression::Part::High ? ">"
                                                                   : "";
    if (expression.symbol.empty())
        return text +
               (expression.decimal ? std::to_string(expression.offset) : Hex(expression.offset));
    text += expression.symbol;
    if (expression.offset > 0)
        text += '+';
    if (expression.offset != 0)
        text += std::to_string(expression.offset);
    return text;
}

std::string InstructionText(const Instruction& instruction, const AssemblerSyntax& syntax) {
    std::string text = std::string(Indent) + std::string(instruction.mnemonic);
    if (instruction.mode == AddressMode::Implied)
        return text;
    if (instruction.mode == AddressMode::Accumulator)
        return syntax.accumulator.empty() ? text : text + ' ' + std::string(syntax.accumulator);
    text += instruction.mode == AddressMode::Immediate ? " #" : " ";
    return text + ExpressionText(instruction.operand);
}

std::string BytesText(const std::vector<std::uint8_t>& values, const AssemblerSyntax& syntax) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % BytesPerLine == 0)
            (text += Indent) += syntax.bytes;
        else
            text += ", ";
        text += Hex(values[i]);
        if ((i + 1) % BytesPerLine == 0 || i + 1 == values.size())
            text += '\n';
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string StatementText(const Statement& statement, const AssemblerSyntax& syntax) {
    const auto& what = statement.what;
    if (const auto* instruction = std::get_if<Instruction>(&what))
        return InstructionText(*instruction, syntax);
    if (const auto* label = std::get_if<Label>(&what))
        return Substitute(syntax.label, {label->name});
    if (const auto* constant = std::get_if<Constant>(&what))
        return Substitute(syntax.constant, {constant->name, ExpressionText(constant->value)});
    if (const auto* bytes = std::get_if<Bytes>(&what))
        return BytesText(bytes->values, syntax);
    if (const auto* fill = std::get_if<Fill>(&what))
        return std::string(Indent) +
               Substitute(syntax.fill, {std::to_string(fill->count), Hex(fill->value)});
    const std::string& text = std::get<Comment>(what).text;
    return text.empty() ? "" : std::string(syntax.comment) + ' ' + text;
}

} // namespace

std::span<const AssemblerSyntax> AssemblerSyntaxes() {
    return Syntaxes;
}

const AssemblerSyntax* FindAssemblerSyntax(std::string_view name) {
    const auto* found = std::ranges::find(Syntaxes, name, &AssemblerSyntax::name);
    return found == Syntaxes.end() ? nullptr : found;
}

std::string AssemblySource(const Listing& listing, const AssemblerSyntax& syntax) {
    std::string text;
    for (const Statement& statement : listing) {
        std::string line = StatementText(statement, syntax);
        if (!statement.remark.empty()) {
            line.resize(std::max(line.size() + 1, RemarkColumn), ' ');
            ((line += syntax.comment) += ' ') += statement.remark;
        }
        (text += line) += '\n';
    }
    return text;
}

} // namespace velloran
