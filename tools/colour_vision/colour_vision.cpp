/*
 * Converts colours to CIELAB as a given kind of vision sees them and measures how far apart they
 * are. pairsSeenWith runs the whole chain: toLinear, simulate and toLab for each value, then both
 * distances for each pair, then a sort. The order matters, because the simulation and XYZ matrices
 * expect linear light, not stored 8-bit channels. The functions share constants but no changing
 * state, so each can be called alone.
 */
#include "tools/colour_vision/colour_vision.h"

#include <algorithm>
#include <cmath>

#include "models/draw_tool_type.h"

namespace colour_vision {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, for linear RGB.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
// In all three simulation matrices each row sums to 1 within rounding, so greys map to themselves.
// That gives a quick check after editing a number.
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};
// Linear sRGB to CIE XYZ, D65.
constexpr Matrix kToXyz = {{{0.4124564, 0.3575761, 0.1804375},
                            {0.2126729, 0.7151522, 0.0721750},
                            {0.0193339, 0.1191920, 0.9503041}}};
// These are the row sums of kToXyz, so linear white (1, 1, 1) comes out as L = 100 with a and b at
// 0, up to rounding. Change them together with the matrix.
constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;
constexpr double kPi = 3.14159265358979323846;

LinearRgb apply(const Matrix& m, const LinearRgb& v) {
    LinearRgb out{};
    for (size_t row = 0; row < 3; ++row) {
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    }
    return out;
}

// The two branches meet at kEpsilon: the cube root gives 6/29, and the line gives (8 + 16) / 116,
// which is the same. For black, t = 0 gives 16/116, which makes L exactly the 0 that toLab needs.
double labF(double t) {
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double degrees(double radians) { return radians * 180.0 / kPi; }
double radians(double degrees) { return degrees * kPi / 180.0; }

// The hue angle in degrees, 0 to 360; 0 for a grey.
double hueOf(double a, double b) {
    if (a == 0 && b == 0) return 0;
    // atan2 gives -180 to 180, so negative angles move up a turn: a = 0, b = -1 gives -90,
    // returned as 270.
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360.0 : h;
}

}  // namespace

const char* nameOf(Vision vision) {
    switch (vision) {
        case Vision::Normal: return "normal vision";
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new Vision has no name here.
    return "";
}

LinearRgb toLinear(const engine::Color3B& colour) {
    // Undoes the sRGB curve. Channel values 0 to 10 take the straight part (10/255 is about 0.039)
    // and 11 upwards take the power.
    auto channel = [](uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

LinearRgb simulate(const LinearRgb& colour, Vision vision) {
    LinearRgb seen = colour;
    switch (vision) {
        case Vision::Normal: break;
        case Vision::Protanopia: seen = apply(kProtanopia, colour); break;
        case Vision::Deuteranopia: seen = apply(kDeuteranopia, colour); break;
        case Vision::Tritanopia: seen = apply(kTritanopia, colour); break;
    }
    // The matrices can leave the range: pure red under protanopia gives about (0.152, 0.115,
    // -0.004), and the last channel becomes 0.
    for (double& c : seen) c = std::clamp(c, 0.0, 1.0);
    return seen;
}

Lab toLab(const LinearRgb& colour) {
    const LinearRgb xyz = apply(kToXyz, colour);
    const double fx = labF(xyz[0] / kWhiteX), fy = labF(xyz[1] / kWhiteY), fz = labF(xyz[2] / kWhiteZ);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double deltaE76(const Lab& x, const Lab& y) {
    return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

// Sharma, Wu and Dalal (2005), with kL = kC = kH = 1.
double deltaE2000(const Lab& x, const Lab& y) {
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // g stretches the a axis for dull colours: it is 0.5 at zero chroma and falls towards 0 as
    // chroma grows. The 25^7 term keeps the divisor above zero for two greys.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    const double hp1 = hueOf(a1, x.b), hp2 = hueOf(a2, y.b);

    const double dL = y.L - x.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    // A grey has no hue, so dh stays 0 if either colour is grey. Otherwise the difference takes
    // the short way round: hues 350 and 10 give -340, which becomes 20.
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2.0));

    const double lMean = (x.L + y.L) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    // If one colour is grey its hue is 0, so the plain sum is already the other colour's hue and
    // must not be halved.
    double hMean = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        if (std::fabs(hp1 - hp2) <= 180) {
            hMean /= 2.0;
        } else {
            // Averages across the 0/360 seam: 300 and 20 sum to 320 and give 340, while 350 and 10
            // sum to 360 and give 0. Plain halving would point to the opposite side.
            hMean = hMean < 360 ? (hMean + 360) / 2.0 : (hMean - 360) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    // This peaks at 30 degrees for a mean hue of 275 and fades quickly on both sides, so the rt
    // term, which ties chroma and hue differences together, matters mainly for blues.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double sl = 1.0 + 0.015 * (lMean - 50) * (lMean - 50) / std::sqrt(20 + (lMean - 50) * (lMean - 50));
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    return std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) + (dH / sh) * (dH / sh) +
                     rt * (dC / sc) * (dH / sh));
}

std::vector<Pair> pairsSeenWith(const std::vector<int>& values, Vision vision) {
    std::vector<Lab> seen;
    // seen runs parallel to values, so each colour is converted once, however many pairs use it.
    for (int value : values) seen.push_back(toLab(simulate(toLinear(rgbForDrawTool(value)), vision)));
    std::vector<Pair> pairs;
    for (size_t i = 0; i < values.size(); ++i) {
        // Starting at i + 1 leaves out self-pairs and mirrored pairs: six values give 15 pairs,
        // and fewer than two give none.
        for (size_t j = i + 1; j < values.size(); ++j) {
            pairs.push_back({values[i], values[j], deltaE2000(seen[i], seen[j]), deltaE76(seen[i], seen[j])});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& p, const Pair& q) { return p.deltaE2000 < q.deltaE2000; });
    return pairs;
}

}  // namespace colour_vision
