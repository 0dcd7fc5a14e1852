#pragma once

#include "project/bar_lines.h"

#include <string>
#include <vector>

namespace velloran {

// For a quick look in a terminal that takes 24-bit colour escapes: a line per entry with
// blocks of the target, each code (its number on its colour) and what the screen shows, then
// dE00 between the last two; the mean and largest dE00 close it.
std::string BarPreview(const BarLines& bar, const TPalette& palette);

// A line per faded colour: its code, then each step's code on its colour.
std::string FadePreview(const std::vector<int>& codes, const std::vector<std::vector<int>>& matches,
                        const TPalette& palette);

} // namespace velloran
