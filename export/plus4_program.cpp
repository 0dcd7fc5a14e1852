#include "export/plus4_program.h"

#include "export/assembler.h"

#include <string>

namespace velloran {

namespace {

std::uint8_t Low(int address) {
    return static_cast<std::uint8_t>(address & 0xFF);
}

std::uint8_t High(int address) {
    return static_cast<std::uint8_t>(address >> 8);
}

// The BASIC program "10 SYS4109", which ends where the routine starts, at 4109 ($100D).
constexpr int Entry = 0x100D;

std::vector<std::uint8_t> BasicLine() {
    const std::string sys = std::to_string(Entry);
    const int end = Plus4BasicStart + 6 + static_cast<int>(sys.size());
    // The link to the next line (the program's end), line 10, SYS and its address.
    std::vector<std::uint8_t> bytes{Low(end), High(end), 10, 0, 0x9E};
    for (char digit : sys)
        bytes.push_back(static_cast<std::uint8_t>(digit));
    bytes.resize(bytes.size() + 3, 0); // the line's end, then the program's
    return bytes;
}

} // namespace

Plus4Program MakePlus4Program(const RasterBar& bar) {
    CheckRasterBar(bar);
    const AssembledCode routine = Assemble(RasterRoutine(bar, "bar"), Entry);
    Plus4Program program;
    program.bytes = {Low(Plus4BasicStart), High(Plus4BasicStart)};
    const std::vector<std::uint8_t> basic = BasicLine();
    program.bytes.insert(program.bytes.end(), basic.begin(), basic.end());
    program.bytes.insert(program.bytes.end(), routine.bytes.begin(), routine.bytes.end());
    const auto offset = [&](const char* table) {
        return static_cast<std::size_t>(2 + routine.symbols.at(table) - Plus4BasicStart);
    };
    program.tableA = offset(bar.frameB.empty() ? "bar" : "bar_a");
    program.tableB = offset(bar.frameB.empty() ? "bar" : "bar_b");
    program.symbols = routine.symbols;
    return program;
}

std::string RasterRoutineSource(const RasterBar& bar, const OutputSyntax& syntax,
                                std::string_view label, bool lower) {
    CheckRasterBar(bar);
    return AssemblySource(RasterRoutine(bar, label), syntax, lower);
}

} // namespace velloran
