#pragma once

#include "export/output_syntax.h"

#include <span>
#include <string>

namespace velloran {

// The tables as they lie in memory: every row's codes in order, each table starting on a
// 256-byte page when aligned, with 0 before it. Throws as ThrowNoMatch for a code of -1.
std::string CodeBytes(std::span<const CodeTable> tables, bool align);

// Throws OutputError, TooLarge, giving the size, when the tables laid out so take more
// than the 64 KiB a 6502 addresses: assemblers would wrap the address or cut the data silently.
void CheckAddressable(std::span<const CodeTable> tables, bool align);

} // namespace velloran
