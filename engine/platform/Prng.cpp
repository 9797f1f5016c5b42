#include "engine/platform/Prng.h"

#include "engine/platform/SecureRandom.h"

namespace Engine {

namespace {

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// splitmix64 spreads one seed word over the whole state, so near seeds give unrelated streams.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

Prng::Prng() {
    uint8_t bytes[sizeof(uint64_t)];
    SecureRandom::Bytes(bytes, sizeof bytes);
    uint64_t value = 0;
    for (uint8_t b : bytes) value = (value << 8) | b;
    seed(value);
}

Prng::Prng(uint64_t value) {
    seed(value);
}

void Prng::seed(uint64_t value) {
    for (uint64_t& word : _s) word = SplitMix(value);
}

Prng::result_type Prng::operator()() {
    const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

uint64_t Prng::Below(uint64_t bound) {
    if (bound == 0) return 0;
    // Rejects the top sliver that would make low values more likely.
    const uint64_t limit = max() - max() % bound;
    uint64_t x;
    do x = (*this)();
    while (x >= limit);
    return x % bound;
}

double Prng::NextDouble() {
    return static_cast<double>((*this)() >> 11) * 0x1.0p-53;
}

}  // namespace Engine
