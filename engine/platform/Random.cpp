#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math/Mathf.h"
#include "engine/platform/Prng.h"

namespace Engine {

namespace {

struct State {
    std::optional<Prng> prng;
    Random::Generator custom;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    S().prng.emplace(seed);
}

uint32_t Random::Next() {
    State& s = S();
    if (s.custom) return s.custom();
    if (!s.prng) s.prng.emplace();
    return static_cast<uint32_t>((*s.prng)() >> 32);
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly, so both 0 and 1 can come out.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased without a division per draw. A real stream is
    // redrawn twice in a row with odds below 2^-32; the cap only keeps a stubbed constant
    // generator from spinning forever.
    uint64_t m = static_cast<uint64_t>(Next()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        for (int redraws = 0; low < threshold && redraws < 8; ++redraws) {
            m = static_cast<uint64_t>(Next()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float v = minInclusive + (maxInclusive - minInclusive) * value();
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

Vector2 Random::insideUnitCircle() {
    // Polar rather than rejection: a fixed number of draws, even from a stubbed generator.
    const float radius = std::sqrt(value());
    const float angle = value() * 2.0f * Mathf::PI;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::SetGenerator(Generator next) {
    S().custom = std::move(next);
}

}  // namespace Engine
