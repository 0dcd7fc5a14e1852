#include "export/assembler.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace velloran {

namespace {

struct Opcode {
    std::string_view mnemonic;
    AddressMode mode;
    std::uint8_t code;
};

// The instructions the routines use.
constexpr std::array Opcodes{
    Opcode{"adc", AddressMode::Immediate, 0x69}, Opcode{"and", AddressMode::Immediate, 0x29},
    Opcode{"bcc", AddressMode::Relative, 0x90},  Opcode{"beq", AddressMode::Relative, 0xF0},
    Opcode{"bit", AddressMode::Absolute, 0x2C},  Opcode{"bmi", AddressMode::Relative, 0x30},
    Opcode{"bne", AddressMode::Relative, 0xD0},  Opcode{"bpl", AddressMode::Relative, 0x10},
    Opcode{"clc", AddressMode::Implied, 0x18},   Opcode{"cmp", AddressMode::Immediate, 0xC9},
    Opcode{"eor", AddressMode::Immediate, 0x49}, Opcode{"jmp", AddressMode::Absolute, 0x4C},
    Opcode{"lda", AddressMode::Absolute, 0xAD},  Opcode{"lda", AddressMode::Immediate, 0xA9},
    Opcode{"ldx", AddressMode::Immediate, 0xA2}, Opcode{"lsr", AddressMode::Accumulator, 0x4A},
    Opcode{"ora", AddressMode::Immediate, 0x09}, Opcode{"php", AddressMode::Implied, 0x08},
    Opcode{"plp", AddressMode::Implied, 0x28},   Opcode{"rts", AddressMode::Implied, 0x60},
    Opcode{"sei", AddressMode::Implied, 0x78},   Opcode{"sta", AddressMode::Absolute, 0x8D},
    Opcode{"stx", AddressMode::Absolute, 0x8E},
};

int Size(const Statement& statement) {
    if (const auto* instruction = std::get_if<Instruction>(&statement.what)) {
        switch (instruction->mode) {
        case AddressMode::Implied:
        case AddressMode::Accumulator:
            return 1;
        case AddressMode::Immediate:
        case AddressMode::Relative:
            return 2;
        case AddressMode::Absolute:
            return 3;
        }
    }
    if (const auto* bytes = std::get_if<Bytes>(&statement.what))
        return static_cast<int>(bytes->values.size());
    if (const auto* fill = std::get_if<Fill>(&statement.what))
        return fill->count;
    return 0;
}

int Value(const Expression& expression, const std::map<std::string, int>& symbols) {
    int value = expression.offset;
    if (!expression.symbol.empty()) {
        const auto found = symbols.find(expression.symbol);
        if (found == symbols.end())
            throw std::logic_error("undefined symbol " + expression.symbol);
        value += found->second;
    }
    switch (expression.part) {
    case Expression::Part::Low:
        return value & 0xFF;
    case Expression::Part::High:
        return value >> 8 & 0xFF;
    case Expression::Part::Whole:
        break;
    }
    return value;
}

void Encode(const Instruction& instruction, int address, const std::map<std::string, int>& symbols,
            std::vector<std::uint8_t>& bytes) {
    const auto* opcode = std::find_if(Opcodes.begin(), Opcodes.end(), [&](const Opcode& o) {
        return o.mnemonic == instruction.mnemonic && o.mode == instruction.mode;
    });
    if (opcode == Opcodes.end())
        throw std::logic_error("no such instruction: " + std::string(instruction.mnemonic));
    bytes.push_back(opcode->code);
    if (instruction.mode == AddressMode::Implied || instruction.mode == AddressMode::Accumulator)
        return;
    int value = Value(instruction.operand, symbols);
    if (instruction.mode == AddressMode::Relative) {
        value -= address + 2;
        if (value < -128 || value > 127)
            throw std::logic_error("branch out of reach: " + instruction.operand.symbol);
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        return;
    }
    const int limit = instruction.mode == AddressMode::Immediate ? 0xFF : 0xFFFF;
    if (value < 0 || value > limit)
        throw std::logic_error("operand out of range: " + std::string(instruction.mnemonic));
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    if (instruction.mode == AddressMode::Absolute)
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

} // namespace

AssembledCode Assemble(const Listing& listing, int origin) {
    AssembledCode code;
    // Sizes do not depend on values, so one pass places every label...
    int address = origin;
    for (const Statement& statement : listing) {
        if (const auto* label = std::get_if<Label>(&statement.what))
            code.symbols[label->name] = address;
        address += Size(statement);
    }
    // ...after which constants, then instructions, can name any of them.
    for (const Statement& statement : listing)
        if (const auto* constant = std::get_if<Constant>(&statement.what))
            code.symbols[constant->name] = Value(constant->value, code.symbols);
    address = origin;
    for (const Statement& statement : listing) {
        if (const auto* instruction = std::get_if<Instruction>(&statement.what))
            Encode(*instruction, address, code.symbols, code.bytes);
        else if (const auto* bytes = std::get_if<Bytes>(&statement.what))
            code.bytes.insert(code.bytes.end(), bytes->values.begin(), bytes->values.end());
        else if (const auto* fill = std::get_if<Fill>(&statement.what))
            code.bytes.insert(code.bytes.end(), static_cast<std::size_t>(fill->count), fill->value);
        address += Size(statement);
    }
    return code;
}

} // namespace velloran
