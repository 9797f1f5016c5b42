/*
 * Checks colour measurements against known values and limits: how a colour looks under each
 * simulated vision, how pixels average into one mean, how far apart two colours are and when a
 * pair passes. Colours enter as sRGB bytes, are averaged and simulated as linear light, and are
 * compared in Lab.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "IconMeasure.h"

namespace {

using IconMeasure::Vision;

struct Srgb {
    std::uint8_t r, g, b;
};

// One opaque pixel is its own mean, so this gives the Lab value of a single colour under the
// vision, by the same route as a mean of many pixels.
IconMeasure::Lab Seen(Vision vision, Srgb c) {
    IconMeasure::MeanColour mean;
    mean.Add(c.r, c.g, c.b, 255);
    return mean.mean(vision);
}

TEST(IconMeasureTest, GreysLookTheSameToEveryVision) {
    for (std::uint8_t v : {0, 30, 128, 200, 255}) {
        const double linear = IconMeasure::ToLinear(v / 255.0);
        // Equal channels come back unchanged when each row of the vision's matrix sums to one.
        // Black passes with any matrix, and at 255 the clamp hides a sum above one, so the greys
        // between carry the check.
        for (Vision vision : IconMeasure::kVisions) {
            IconMeasure::Rgb seen = IconMeasure::Simulate(vision, {linear, linear, linear});
            EXPECT_NEAR(seen.r, linear, 1e-5) << IconMeasure::Name(vision) << " grey " << int(v);
            EXPECT_NEAR(seen.g, linear, 1e-5) << IconMeasure::Name(vision) << " grey " << int(v);
            EXPECT_NEAR(seen.b, linear, 1e-5) << IconMeasure::Name(vision) << " grey " << int(v);
        }
    }
}

TEST(IconMeasureTest, PureRedHasItsKnownLabValues) {
    IconMeasure::Lab red = Seen(Vision::Normal, {255, 0, 0});
    EXPECT_NEAR(red.L, 53.24, 0.1);
    EXPECT_NEAR(red.a, 80.09, 0.2);
    EXPECT_NEAR(red.b, 67.20, 0.2);
}

// Each dichromacy merges the colours along its own confusion lines and keeps the others apart.
TEST(IconMeasureTest, EachVisionConfusesItsOwnColours) {
    const Srgb red{220, 40, 30}, olive{110, 120, 0}, blue{0, 120, 200}, teal{40, 120, 120};
    struct Case {
        const char* name;
        Srgb p, q;
        Vision vision;
        // Bounds on the Lab distance, where 0 and 1000 leave that side open. Red and olive must
        // lie at least 80 apart for normal vision and at most 10 under deuteranopia.
        double min, max;
    } cases[] = {
        {"red/olive", red, olive, Vision::Normal, 80, 1000},
        {"red/olive", red, olive, Vision::Protanopia, 0, 25},
        {"red/olive", red, olive, Vision::Deuteranopia, 0, 10},
        {"red/olive", red, olive, Vision::Tritanopia, 80, 1000},
        {"blue/teal", blue, teal, Vision::Normal, 45, 1000},
        {"blue/teal", blue, teal, Vision::Protanopia, 35, 1000},
        {"blue/teal", blue, teal, Vision::Deuteranopia, 35, 1000},
        {"blue/teal", blue, teal, Vision::Tritanopia, 0, 15},
    };
    for (const Case& c : cases) {
        const double d = IconMeasure::DeltaE(Seen(c.vision, c.p), Seen(c.vision, c.q));
        EXPECT_GE(d, c.min) << c.name << " under " << IconMeasure::Name(c.vision);
        EXPECT_LE(d, c.max) << c.name << " under " << IconMeasure::Name(c.vision);
    }
}

TEST(IconMeasureTest, SimulatedColoursStayOnTheDisplay) {
    // Pure blue leaves the range under tritanopia's matrix before the clamp.
    for (Vision vision : IconMeasure::kVisions)
        for (IconMeasure::Rgb c : {IconMeasure::Rgb{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}) {
            IconMeasure::Rgb seen = IconMeasure::Simulate(vision, c);
            for (double channel : {seen.r, seen.g, seen.b}) {
                EXPECT_GE(channel, 0.0) << IconMeasure::Name(vision);
                EXPECT_LE(channel, 1.0) << IconMeasure::Name(vision);
            }
        }
}

TEST(IconMeasureTest, MeanWeighsPixelsByAlphaAndIgnoresClearOnes) {
    IconMeasure::MeanColour mean;
    EXPECT_TRUE(mean.empty());
    mean.Add(0, 0, 255, 0);  // clear: its colour is not seen
    // Emptiness goes by the alpha gathered, not by the number of pixels added.
    EXPECT_TRUE(mean.empty());
    mean.Add(255, 255, 255, 255);
    mean.Add(0, 0, 0, 255);
    mean.Add(0, 0, 0, 255);
    mean.Add(255, 255, 255, 255);
    // Half white, half black in light (linear) terms: a grey of luminance one half.
    const IconMeasure::Lab grey = mean.mean(Vision::Normal);
    // The mean is (1 + 0 + 0 + 1) / 4 = 0.5 in linear light. Averaging the sRGB bytes would give
    // 127.5, about 0.21 in linear light and clearly darker.
    EXPECT_NEAR(grey.L, IconMeasure::ToLab({0.5, 0.5, 0.5}).L, 1e-6);
    EXPECT_NEAR(grey.a, 0.0, 0.01);
    EXPECT_NEAR(grey.b, 0.0, 0.01);

    IconMeasure::MeanColour faint;
    faint.Add(255, 0, 0, 64);
    faint.Add(0, 255, 0, 192);
    // The alphas sum to 256, so red weighs 64 / 256 = 0.25 and green 192 / 256 = 0.75; the divisor
    // is that sum, not the pixel count.
    const IconMeasure::Lab expected = IconMeasure::ToLab({0.25, 0.75, 0});
    EXPECT_NEAR(IconMeasure::DeltaE(faint.mean(Vision::Normal), expected), 0.0, 0.05);
}

TEST(IconMeasureTest, PairPassesOnColourOrOnShape) {
    struct Case {
        double deltaE, iou;
        bool pass;
    } cases[] = {
        {25.0, 1.0, true},                         // far enough in colour, whatever the shape
        {24.9, 0.6, true},                         // different enough in shape, whatever the colour
        {0.0, 0.1, true},    {24.9, 0.61, false},  // close in both
        {12.5, 0.61, false},                       // a middling colour distance does not relax the shape rule
        {0.0, 1.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconMeasure::Passes(c.deltaE, c.iou), c.pass) << "dE " << c.deltaE << " IoU " << c.iou;
}

}  // namespace
