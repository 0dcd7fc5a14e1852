#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velloran {

// A 6502 routine written once as data, from which the assembler makes its bytes and the source
// writer its text in each assembler's syntax, so that the two cannot disagree. The bytes are made
// here in C++ rather than by an assembler at build time, so that every build, MinGW's included,
// needs the compiler alone; the tests hold the source, assembled by the assemblers Debian
// packages, against these bytes.

// A number, or a label or constant plus an offset; optionally only its low or high byte.
struct Expression {
    enum class Part { Whole, Low, High };
    std::string symbol; // empty: the offset alone is the number
    int offset = 0;
    Part part = Part::Whole;
    bool decimal = false; // a number written in decimal rather than hex
};

enum class AddressMode { Implied, Accumulator, Immediate, Absolute, Relative };

struct Instruction {
    std::string_view mnemonic; // lower case, as the 6502's manuals name it
    AddressMode mode = AddressMode::Implied;
    Expression operand;
};

struct Label {
    std::string name;
};

// name = value, defined where it stands; the value may name any label, or a constant above it.
struct Constant {
    std::string name;
    Expression value;
};

struct Bytes {
    std::vector<std::uint8_t> values;
};

// count bytes of one value.
struct Fill {
    int count = 0;
    std::uint8_t value = 0;
};

// A line of its own: an empty text gives an empty line.
struct Comment {
    std::string text;
};

struct Statement {
    std::variant<Instruction, Label, Constant, Bytes, Fill, Comment> what;
    std::string remark; // a comment at the end of the line; empty: none
};

using Listing = std::vector<Statement>;

} // namespace velloran
