#pragma once

#include "export/assembly_listing.h"

#include <span>
#include <string>
#include <string_view>

namespace velloran {

// How one assembler writes labels, constants, data and comments; instructions and expressions
// read the same in all of them.
struct AssemblerSyntax {
    std::string_view name;
    std::string_view label;       // "{}" standing for the name
    std::string_view constant;    // "{}" for the name, then for the value
    std::string_view bytes;       // starts a line of byte values
    std::string_view fill;        // "{}" for the count, then for the value
    std::string_view comment;     // starts a comment
    std::string_view accumulator; // after LSR for the accumulator; empty: nothing
};

// acme, ca65, 64tass, kickass and dasm.
std::span<const AssemblerSyntax> AssemblerSyntaxes();
const AssemblerSyntax* FindAssemblerSyntax(std::string_view name);

// The listing as source text for the syntax's assembler, with no origin: it assembles where the
// including source puts it.
std::string AssemblySource(const Listing& listing, const AssemblerSyntax& syntax);

} // namespace velloran
