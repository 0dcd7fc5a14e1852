#include "core/palette/ted_model.h"

#include "core/error.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace velloran {

namespace {

constexpr double kLuma[8] = {32, 48, 64, 80, 120, 144, 192, 256};
// Phase steps of 22.5 degrees per hue; -1 marks the achromatic hues (black, grey).
constexpr int kPhase[16] = {-1, -1, 4, 12, 2, 10, 15, 7, 5, 6, 8, 3, 11, 14, 0, 9};

double Clamp255(double x) {
    return std::clamp(x, 0.0, 255.0);
}

// From the model's gamma to the monitor's, on the 0-255 scale.
double Regamma(double x, const TedModelParameters& p) {
    x = Clamp255(std::pow(255.0, 1.0 - p.gammaIn) * std::pow(x, p.gammaIn));
    return Clamp255(std::pow(255.0, 1.0 - 1.0 / p.gammaOut) * std::pow(x, 1.0 / p.gammaOut));
}

TColor Quantize(double x) {
    return static_cast<TColor>(std::floor(x + 0.5));
}

// Throws unless low <= value <= high (NaN is not).
void Require(double value, double low, double high, const char* what, const char* range) {
    if (!(value >= low && value <= high))
        throw Error(ErrorCode::InvalidOp,
                    std::string("The TED model's ") + what + " must be from " + range);
}

} // namespace

TPalette TedModelPalette(const TedModelParameters& p) {
    // Within these no product or power overflows, so every channel is a number to clamp.
    for (const auto& [value, what] :
         {std::pair{p.saturation, "saturation"}, std::pair{p.contrast, "contrast"},
          std::pair{p.brightness, "brightness"}})
        Require(value, -1e6, 1e6, what, "-1000000 to 1000000");
    Require(p.gammaIn, 0.01, 100, "input gamma", "0.01 to 100");
    Require(p.gammaOut, 0.01, 100, "output gamma", "0.01 to 100");
    TPalette palette{};
    for (int lum = 0; lum < 8; ++lum) {
        for (int hue = 0; hue < 16; ++hue) {
            const double y = p.contrast * (hue == 0 ? 0.0 : kLuma[lum]) + p.brightness;
            double u = 0.0;
            double v = 0.0;
            if (kPhase[hue] >= 0) {
                const double a = (11.25 + 22.5 * kPhase[hue]) * std::numbers::pi / 180.0;
                u = p.contrast * p.saturation * std::cos(a);
                v = p.contrast * p.saturation * std::sin(a);
            }
            const double r = Clamp255(y + 1.140 * v);
            const double g = Clamp255(y - 0.396 * u - 0.581 * v);
            const double b = Clamp255(y + 2.029 * u);
            palette[lum * 16 + hue] = Quantize(Regamma(r, p)) | Quantize(Regamma(g, p)) << 8 |
                                      Quantize(Regamma(b, p)) << 16;
        }
    }
    return palette;
}

} // namespace velloran
