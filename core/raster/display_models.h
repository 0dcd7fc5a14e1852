#pragma once

#include "core/colour/color.h"

#include <optional>
#include <span>
#include <vector>

namespace velloran {

// What a screen shows for a bar's lines. Pure functions of 8-bit sRGB colours, computed in
// double; a seen channel is rounded half away from zero and clamped to 0-255.
enum class DisplayModel {
    Plain,     // each line its own colour
    Pal,       // the delay line: each line's own luma with the mean of its and the previous
               // line's chroma (U = B - Y, V = R - Y)
    Interlace, // two frames alternating at 50 Hz: their mean in linear light
    Blur,      // from a distance: the linear-light mean of a line and its neighbours
};

// Line 0 mixes its chroma with above; nullopt: with its own, so it shows unmixed.
std::vector<TColor> SeenPal(std::span<const TColor> lines, std::optional<TColor> above = {});
std::vector<TColor> SeenInterlace(std::span<const TColor> frameA, std::span<const TColor> frameB);
std::vector<TColor> SeenBlur(std::span<const TColor> lines);

} // namespace velloran
