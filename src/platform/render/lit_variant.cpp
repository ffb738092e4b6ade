#include "platform/render/lit_variant.hpp"

namespace hb {

namespace {

int tapsOf(int shadowTaps) {
    return shadowTaps <= 0 ? 0 : (shadowTaps < 4 ? 1 : 4);
}

} // namespace

int LitVariant::index() const {
    const int taps = tapsOf(shadowTaps);
    const int tapSlot = taps == 0 ? 0 : (taps == 1 ? 1 : 2);
    const int flags = (textured ? 1 : 0) | (gloss ? 2 : 0) | (pixelLights ? 4 : 0) |
                      (vertexLights ? 8 : 0) | (cutout ? 16 : 0);
    return tapSlot * 32 + flags;
}

std::string LitVariant::defines() const {
    std::string d = "#define SHADOW_TAPS " + std::to_string(tapsOf(shadowTaps)) + "\n";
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

std::string LitVariant::name() const {
    std::string n = "lit";
    if (textured)
        n += " textured";
    if (const int taps = tapsOf(shadowTaps))
        n += " " + std::to_string(taps) + "-tap shadows";
    if (gloss)
        n += " glossy";
    if (pixelLights)
        n += " pixel lights";
    if (vertexLights)
        n += " vertex lights";
    if (cutout)
        n += " cut-out";
    return n;
}

} // namespace hb
