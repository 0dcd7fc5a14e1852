#pragma once

#include "core/colour/color.h"

namespace velloran {

// The knobs of the TED colour model; the defaults give the shipped palette. Saturation,
// contrast and brightness from -1,000,000 to 1,000,000 and gammas from 0.01 to 100 give a
// palette; TedModelPalette refuses anything else (NaN too) with Error.
struct TedModelParameters {
    double saturation = 40.0; // chroma amplitude before contrast
    double contrast = 1.2;    // scales luma and chroma alike
    double brightness = 0.0;  // offset added to every luma, black's too
    double gammaIn = 2.8;     // the gamma the model's values are in (PAL)
    double gammaOut = 2.2;    // the gamma the monitor expects (sRGB)
};

// The 128 colours, indexed by code (luminance * 16 + hue), flags byte 0.
TPalette TedModelPalette(const TedModelParameters& parameters = {});

} // namespace velloran
