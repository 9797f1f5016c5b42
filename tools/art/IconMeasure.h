// The colour measures of the icon check: mean colours in CIELAB as a viewer with normal colour
// vision or with one of the three dichromacies sees them, and the rule a pair of icons must pass.
#pragma once

#include <array>
#include <cstdint>

namespace IconMeasure {

struct Rgb {
    double r = 0, g = 0, b = 0;  // linear sRGB, 0..1
};

struct Lab {
    double L = 0, a = 0, b = 0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                   Vision::Tritanopia};
const char* Name(Vision vision);

// Colours this far apart (delta E 1976) are told apart whatever the shapes.
inline constexpr double kMinDeltaE = 25.0;
// Silhouettes overlapping at most this much (intersection over union) are told apart by shape.
inline constexpr double kMaxShapeIoU = 0.6;

bool Passes(double deltaE, double iou);

double ToLinear(double srgb);
// The colour a viewer with the given vision sees, clamped to the display's range.
Rgb Simulate(Vision vision, Rgb linear);
Lab ToLab(Rgb linear);
double DeltaE(const Lab& p, const Lab& q);

// The alpha-weighted mean colour of an icon's pixels, as each vision sees them. Each pixel is
// simulated before averaging, as the eye sees the pixels and not their mean.
class MeanColour {
public:
    void Add(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    bool empty() const { return _weight <= 0; }
    Lab mean(Vision vision) const;

private:
    std::array<Rgb, kVisions.size()> _sum{};
    double _weight = 0;
};

}  // namespace IconMeasure
