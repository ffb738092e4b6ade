#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"
#include "platform/render/camera_effects.hpp"

namespace hb {

// Screen effects live on a camera's object and are switched on and off as whole components
// (their enabled flag). Quality level 0 skips them.
class Bloom : public Component {
  public:
    float threshold = 0.85f;
    float intensity = 0.8f;
    static void describe(Schema<Bloom>& s);
};

class LightShafts : public Component {
  public:
    glm::vec3 color{1.0f, 0.93f, 0.78f};
    float intensity = 0.7f;
    float threshold = 0.55f;
    static void describe(Schema<LightShafts>& s);
};

// The effects of the camera on `object`, as they stand this frame.
CameraEffects effectsOf(const GameObject& object);

} // namespace hb
