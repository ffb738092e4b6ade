/*
 * Steps a 64-bit counter and mixes it into each output, so the seed alone fixes the sequence.
 */
#include "platform/engine/random.hpp"

namespace hb {

void Random::setSeed(uint64_t seed) { state_ = seed; }

// splitmix64, folded to 32 bits
uint32_t Random::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // The largest multiple of span within 2^32: for span 10 it is 4294967290, and the six values
    // from there up are drawn again.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do r = next();
    while (r >= limit); // rejection keeps every value equally likely
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

// The top 24 bits fit a float exactly, and the divisor makes 1 reachable.
float Random::value() { return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

} // namespace hb
