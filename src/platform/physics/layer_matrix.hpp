#pragma once
#include <array>
#include <cstdint>

namespace hb {

// Which of the 32 layers collide with which (symmetric). Everything collides by
// default; ignoring a pair stops contacts, trigger events and queries between them.
class LayerMatrix {
  public:
    static constexpr int kLayers = 32;
    LayerMatrix() { rows_.fill(~0u); }

    void setIgnore(int a, int b, bool ignore) {
        if (!valid(a) || !valid(b))
            return;
        if (ignore) {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        } else {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        }
    }
    bool collides(int a, int b) const { return valid(a) && valid(b) && (rows_[a] >> b & 1u); }
    // Bit mask of the layers that layer `a` collides with.
    uint32_t row(int a) const { return valid(a) ? rows_[a] : 0u; }
    static bool valid(int layer) { return layer >= 0 && layer < kLayers; }

  private:
    std::array<uint32_t, kLayers> rows_;
};

} // namespace hb
