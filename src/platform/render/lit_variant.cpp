#include "platform/render/lit_variant.hpp"

namespace hb {

int LitVariant::index() const {
    const int taps = shadowTaps <= 0 ? 0 : (shadowTaps < 4 ? 1 : 2);
    const int flags = (textured ? 1 : 0) | (gloss ? 2 : 0) | (pixelLights ? 4 : 0) |
                      (vertexLights ? 8 : 0) | (cutout ? 16 : 0);
    return taps * 32 + flags;
}

std::string LitVariant::defines() const {
    const int taps = shadowTaps <= 0 ? 0 : (shadowTaps < 4 ? 1 : 4);
    std::string d = "#define SHADOW_TAPS " + std::to_string(taps) + "\n";
    if (textured)
        d += "#define TEXTURED\n";
    if (gloss)
        d += "#define GLOSS\n";
    if (pixelLights)
        d += "#define PIXEL_LIGHTS\n";
    if (vertexLights)
        d += "#define VERTEX_LIGHTS\n";
    if (cutout)
        d += "#define ALPHA_CUTOFF\n";
    return d;
}

} // namespace hb
