/*
 * Turns 8-bit sRGB pixels into one alpha-weighted mean colour per kind of vision and measures how
 * far apart two such means are. Add decodes each pixel to linear light, simulates each vision
 * there and sums the results. The mean divides by the summed weight and only then goes to CIELAB,
 * because averaging belongs in linear light. DeltaE then compares two means, and Passes combines
 * that distance with the silhouette overlap.
 */
#include "IconMeasure.h"

#include <algorithm>
#include <cmath>

namespace IconMeasure {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB. Every row sums to 1, so
// greys are left as they are.
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

Rgb Apply(const Matrix& m, Rgb c) {
    // The matrices have negative entries, so a saturated colour can leave 0..1: pure red under
    // protanopia gives a blue of -0.003882, clamped to 0.
    auto row = [&](int i) { return std::clamp(m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b, 0.0, 1.0); };
    return {row(0), row(1), row(2)};
}

double LabF(double t) {
    constexpr double d = 6.0 / 29.0;
    // The cube root and the straight line meet at t = d^3, where both give 6/29. Black gives 4/29,
    // which makes L = 116 * 4/29 - 16 = 0.
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

}  // namespace

const char* Name(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return "?";
}

bool Passes(double deltaE, double iou) {
    // Either limit is enough, and both are inclusive: dE 10 with IoU 0.6 passes, dE 10 with IoU
    // 0.7 fails.
    return deltaE >= kMinDeltaE || iou <= kMaxShapeIoU;
}

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb Simulate(Vision vision, Rgb c) {
    switch (vision) {
        case Vision::Normal:
            return c;
        case Vision::Protanopia:
            return Apply(kProtanopia, c);
        case Vision::Deuteranopia:
            return Apply(kDeuteranopia, c);
        case Vision::Tritanopia:
            return Apply(kTritanopia, c);
    }
    return c;
}

// Linear sRGB (D65) to CIELAB.
Lab ToLab(Rgb c) {
    double x = 0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b;
    double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    double z = 0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b;
    double fx = LabF(x / 0.95047), fy = LabF(y), fz = LabF(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE(const Lab& p, const Lab& q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

void MeanColour::Add(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (a == 0) return;
    const double w = a / 255.0;
    const Rgb linear{ToLinear(r / 255.0), ToLinear(g / 255.0), ToLinear(b / 255.0)};
    for (std::size_t i = 0; i < kVisions.size(); ++i) {
        Rgb seen = Simulate(kVisions[i], linear);
        _sum[i].r += w * seen.r;
        _sum[i].g += w * seen.g;
        _sum[i].b += w * seen.b;
    }
    _weight += w;
}

Lab MeanColour::mean(Vision vision) const {
    if (_weight <= 0) return {};
    // Add fills _sum by position in kVisions, so that array must keep the order of the enum.
    const Rgb& s = _sum[static_cast<std::size_t>(vision)];
    return ToLab({s.r / _weight, s.g / _weight, s.b / _weight});
}

}  // namespace IconMeasure
