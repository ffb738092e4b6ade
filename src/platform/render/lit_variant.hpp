#pragma once

#include <string>

namespace hb {

// What a lit draw's pixels compute. Each combination is a program of its own: the software
// rasteriser runs both sides of a branch on a uniform, and a loop's body at least once even
// for a count of zero, so work switched off by a uniform is paid for on every pixel anyway.
struct LitVariant {
    int shadowTaps = 0; // 0: no shadow lookups; 1 or 4 shadow map reads
    bool textured = false;
    bool gloss = false;        // a specular highlight
    bool pixelLights = false;  // point lights per pixel
    bool vertexLights = false; // point lights per vertex
    bool cutout = false;       // discards below the alpha cut-off

    static constexpr int kCount = 3 * 32;
    // Dense, 0 to kCount - 1; equal variants and only they share an index.
    int index() const;
    // The #define lines that select this variant in the lit shaders.
    std::string defines() const;
    // "lit" and what it computes, e.g. "lit textured 4-tap shadows" (for logs and traces).
    std::string name() const;
};

} // namespace hb
