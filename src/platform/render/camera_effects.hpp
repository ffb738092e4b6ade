#pragma once

#include <glm/glm.hpp>

namespace hb {

struct BloomSettings {
    bool enabled = false;
    float threshold = 0.85f; // brightness above which pixels glow
    float intensity = 0.8f;
};

struct LightShaftSettings {
    bool enabled = false;
    glm::vec3 color{1.0f, 0.93f, 0.78f};
    float intensity = 0.7f;
    float threshold = 0.55f; // sky brightness that starts a shaft
};

// The screen effects a camera carries this frame (quality level 0 skips them all).
struct CameraEffects {
    BloomSettings bloom;
    LightShaftSettings shafts;
    bool any() const { return bloom.enabled || shafts.enabled; }
};

} // namespace hb
