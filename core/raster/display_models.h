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

// The luma of the Pal model, Y = 0.299 R + 0.587 G + 0.114 B.
double Luma(TColor color);

// One line under Pal: its own luma, the mean of its and the previous line's chroma.
TColor SeenPalLine(TColor line, TColor previous);

// The mean of the colours in linear light: a line under Interlace (two frames) or Blur (a line
// and its neighbours).
TColor LinearMean(std::span<const TColor> colors);

// Line 0 mixes its chroma with above; nullopt: with its own, so it shows unmixed.
std::vector<TColor> SeenPal(std::span<const TColor> lines, std::optional<TColor> above = {});
// Frames of two lengths are refused with Error.
std::vector<TColor> SeenInterlace(std::span<const TColor> frameA, std::span<const TColor> frameB);
// Each line with the lines on either side that exist.
std::vector<TColor> SeenBlur(std::span<const TColor> lines);

} // namespace velloran
