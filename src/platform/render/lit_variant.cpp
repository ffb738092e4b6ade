#include "platform/render/lit_variant.hpp"

#include <iterator>

namespace hb {

namespace {

int tapsOf(int shadowTaps) {
    return shadowTaps <= 0 ? 0 : (shadowTaps < 4 ? 1 : 4);
}

// The switches of a variant, each with the define that turns it on in the shaders and the
// word it adds to the program's name. Their order is the order of the index bits.
struct Switch {
    bool LitVariant::*on;
    const char* define;
    const char* word;
};

constexpr Switch kSwitches[] = {
    {&LitVariant::textured, "TEXTURED", "textured"},
    {&LitVariant::gloss, "GLOSS", "glossy"},
    {&LitVariant::pixelLights, "PIXEL_LIGHTS", "pixel lights"},
    {&LitVariant::vertexLights, "VERTEX_LIGHTS", "vertex lights"},
    {&LitVariant::cutout, "ALPHA_CUTOFF", "cut-out"},
};

} // namespace

int LitVariant::index() const {
    const int taps = tapsOf(shadowTaps);
    const int tapSlot = taps == 0 ? 0 : (taps == 1 ? 1 : 2);
    int flags = 0;
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        if (this->*kSwitches[i].on)
            flags |= 1 << i;
    return tapSlot * 32 + flags;
}

std::string LitVariant::defines() const {
    std::string d = "#define SHADOW_TAPS " + std::to_string(tapsOf(shadowTaps)) + "\n";
    for (const Switch& s : kSwitches)
        if (this->*s.on)
            d += std::string("#define ") + s.define + "\n";
    return d;
}

std::string LitVariant::name() const {
    std::string n = "lit";
    if (this->*kSwitches[0].on)
        n += std::string(" ") + kSwitches[0].word;
    if (const int taps = tapsOf(shadowTaps))
        n += " " + std::to_string(taps) + "-tap shadows";
    for (size_t i = 1; i < std::size(kSwitches); ++i)
        if (this->*kSwitches[i].on)
            n += std::string(" ") + kSwitches[i].word;
    return n;
}

} // namespace hb
