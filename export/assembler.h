#pragma once

#include "export/assembly_listing.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloran {

struct AssembledCode {
    std::vector<std::uint8_t> bytes;    // from the origin on
    std::map<std::string, int> symbols; // every label's address and every constant's value
};

// The listing's bytes placed at origin. A listing this program cannot encode (an unknown
// instruction, an undefined name, a branch out of reach, a byte operand over 255) is a mistake
// in the program itself and throws std::logic_error.
AssembledCode Assemble(const Listing& listing, int origin);

} // namespace velloran
