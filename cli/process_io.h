#pragma once

#include <string>
#include <vector>

namespace velloran {

// The program's arguments as UTF-8, whatever the platform: Windows hands main() its arguments
// in the ANSI code page, which holds few of the names a user may type, so there they are taken
// from the wide command line.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error carry exactly the bytes written: Windows would turn each "\n" into
// "\r\n", and break binary output. Text is written with "\n" alone on every platform, which every
// assembler and compiler here reads.
void WriteStandardStreamsAsBytes();

} // namespace velloran
