#pragma once

// Colours as a player with dichromacy sees them, and how far apart two
// colours look. The simulation is Machado, Oliveira and Fernandes (2009) at
// full severity, applied to linear RGB; the distance is CIEDE2000 (and CIE76
// for comparison) in CIELAB under D65.

#include <array>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace colour_vision {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

const char* nameOf(Vision vision);

struct Lab {
    double L = 0, a = 0, b = 0;
};

using LinearRgb = std::array<double, 3>;

LinearRgb toLinear(const engine::Color3B& colour);
// Clamped to the displayable range, as a screen would show it.
LinearRgb simulate(const LinearRgb& colour, Vision vision);
Lab toLab(const LinearRgb& colour);

double deltaE76(const Lab& x, const Lab& y);
double deltaE2000(const Lab& x, const Lab& y);

struct Pair {
    int first = 0, second = 0;  // the values, as kDrawToolType
    double deltaE2000 = 0;
    double deltaE76 = 0;
};

// Every pair of `values` as seen with `vision`, closest first.
std::vector<Pair> pairsSeenWith(const std::vector<int>& values, Vision vision);

}  // namespace colour_vision
