#pragma once

#include "core/colour/color.h"

namespace velloran {

// A colour in a lightness-opponent space: Oklab (L 0-1) or CIELAB (L 0-100).
struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

// The 8-bit sRGB channel 0-255 as linear light 0-1.
double LinearFromSrgb(int channel);

// Linear light 0-1 as the 8-bit sRGB channel: clamped, halves rounded away from zero.
int ChannelFromLinear(double linear);

// Oklab (Ottosson, matrices of 2021-01-25) of the colour's red, green and blue.
Lab OklabFromColor(TColor color);

// The nearest 8-bit sRGB colour, each channel clamped to 0-255.
TColor ColorFromOklab(const Lab& lab);

// CIELAB of the colour through XYZ, with the sRGB white (D65) as reference.
Lab CieLabFromColor(TColor color);

} // namespace velloran
