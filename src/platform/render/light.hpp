#pragma once

#include "platform/engine/schema.hpp"
#include "platform/render/render_fields.hpp"

namespace hb {

// A light on a scene object. A directional light shines along its object's +Z (the
// strongest one is the sun, the only one with shadows); a point light reaches `range` metres.
class Light : public Component {
  public:
    LightType lightType = LightType::Directional;
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    bool shadows = true;
    float shadowStrength = 0.65f;

    static void describe(Schema<Light>& s);
    void onEnable() override;
    void onDisable() override;
};

} // namespace hb
