#pragma once

#include <string>
#include <string_view>

namespace velloran {

// What keeps a name from labelling a table in every format, or empty when nothing does: it must
// be an identifier that no assembler reads as an instruction (undocumented ones too) or a
// register, nor 64tass as one of its built-ins, and that C takes as an array's name beside the
// standard headers. It may not end in a digit either, since tables by step append their number:
// "col" with 12 steps defines col10, which "col1" would then define too.
std::string LabelProblem(std::string_view name);

// What keeps a name from naming a ca65 segment, or empty when nothing does.
std::string SegmentProblem(std::string_view name);

// An identifier: a letter or _, then letters, digits or _.
bool IsName(std::string_view text);

} // namespace velloran
