#pragma once
#include <cstdint>

namespace hb {

// The engine's seedable random source. Our own arithmetic on a plain 64-bit generator,
// so that a seed gives the same numbers with every standard library.
class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint32_t next();
    // An integer in [a, b); a when b <= a.
    int range(int a, int b);
    // A float in [a, b].
    float range(float a, float b);
    // A float in [0, 1].
    float value();

  private:
    uint64_t state_ = 0;
};

} // namespace hb
