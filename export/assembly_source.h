#pragma once

#include "export/assembly_listing.h"
#include "export/output_syntax.h"

#include <string>

namespace velloran {

// The listing as source text for the syntax's assembler (one whose syntax has constants), with
// no origin: it assembles where the including source puts it. Instructions and expressions read
// the same in every assembler; lower writes hex digits in lower case.
std::string AssemblySource(const Listing& listing, const OutputSyntax& syntax, bool lower);

} // namespace velloran
