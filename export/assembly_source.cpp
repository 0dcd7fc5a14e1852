#include "export/assembly_source.h"

#include <algorithm>
#include <cstdio>

namespace velloran {

namespace {

// Remarks start in this column, or one space after a longer statement.
constexpr std::size_t RemarkColumn = 40;
constexpr std::size_t BytesPerLine = 16;

// Writes the statements of one listing in one syntax.
class SourceWriter {
public:
    SourceWriter(const OutputSyntax& syntax, bool lower) : syntax_(syntax), lower_(lower) {}

    std::string StatementText(const Statement& statement) const;

private:
    std::string Hex(int value) const {
        char text[8];
        std::snprintf(text, sizeof text, value > 0xFF ? "$%04X" : "$%02X",
                      static_cast<unsigned>(value));
        return HexCase(text, lower_);
    }
    std::string ExpressionText(const Expression& expression) const;
    std::string InstructionText(const Instruction& instruction) const;
    std::string BytesText(const std::vector<std::uint8_t>& values) const;

    const OutputSyntax& syntax_;
    bool lower_;
};

std::string SourceWriter::ExpressionText(const Expression& expression) const {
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

std::string SourceWriter::InstructionText(const Instruction& instruction) const {
    std::string text = std::string(syntax_.indent) + std::string(instruction.mnemonic);
    if (instruction.mode == AddressMode::Implied)
        return text;
    if (instruction.mode == AddressMode::Accumulator)
        return syntax_.accumulator.empty() ? text : text + ' ' + std::string(syntax_.accumulator);
    text += instruction.mode == AddressMode::Immediate ? " #" : " ";
    return text + ExpressionText(instruction.operand);
}

std::string SourceWriter::BytesText(const std::vector<std::uint8_t>& values) const {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % BytesPerLine == 0)
            (text += syntax_.indent) += syntax_.directive;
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

std::string SourceWriter::StatementText(const Statement& statement) const {
    const auto& what = statement.what;
    std::string line;
    if (const auto* instruction = std::get_if<Instruction>(&what))
        line = InstructionText(*instruction);
    else if (const auto* label = std::get_if<Label>(&what))
        line = Substitute(syntax_.label, {label->name});
    else if (const auto* constant = std::get_if<Constant>(&what))
        line = Substitute(syntax_.constant, {constant->name, ExpressionText(constant->value)});
    else if (const auto* bytes = std::get_if<Bytes>(&what))
        line = BytesText(bytes->values);
    else if (const auto* fill = std::get_if<Fill>(&what))
        line = std::string(syntax_.indent) +
               Substitute(syntax_.fill, {std::to_string(fill->count), Hex(fill->value)});
    else if (const std::string& text = std::get<Comment>(what).text; !text.empty())
        line = Substitute(syntax_.comment, {text});
    if (!statement.remark.empty()) {
        line.resize(std::max(line.size() + 1, RemarkColumn), ' ');
        line += Substitute(syntax_.comment, {statement.remark});
    }
    return line;
}

} // namespace

std::string AssemblySource(const Listing& listing, const OutputSyntax& syntax, bool lower) {
    const SourceWriter writer(syntax, lower);
    std::string text;
    for (const Statement& statement : listing)
        (text += writer.StatementText(statement)) += '\n';
    return text;
}

} // namespace velloran
