#pragma once

#include <cstdint>
#include <limits>

namespace Engine {

// A fast general-purpose generator (xoshiro256**), for shuffles, level generation and anything
// that wants its own stream. Satisfies std::uniform_random_bit_generator, so it works with the
// standard distributions. Not for secrets: use SecureRandom for those.
class Prng {
public:
    using result_type = uint64_t;

    // Seeded from SecureRandom: every default-made generator gives its own stream.
    Prng();
    // The same seed always gives the same stream.
    explicit Prng(uint64_t seed);

    void seed(uint64_t value);

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()();

    // Uniform in [0, bound); 0 when bound is 0. Unbiased.
    uint64_t Below(uint64_t bound);
    // Uniform in [0, 1).
    double NextDouble();

private:
    uint64_t _s[4];
};

}  // namespace Engine
