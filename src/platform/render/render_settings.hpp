#pragma once

#include "platform/engine/schema.hpp"
#include "platform/render/render_fields.hpp"

namespace hb {

// The scene's look, applied when the object is enabled: the sky, ambient light, fog and the
// per-pixel light count. The quality level is global and left alone unless set here (>= 0).
// A scene without one gets the defaults (first sky of the materials file, 4 pixel lights).
class RenderSettings : public Component {
  public:
    std::shared_ptr<Material> skybox;
    int pixelLightCount = 4;
    int qualityLevel = -1;
    glm::vec3 ambientSky{0.55f, 0.62f, 0.72f};
    glm::vec3 ambientGround{0.40f, 0.38f, 0.34f};
    bool fog = true;
    float fogStart = 120.0f;
    float fogEnd = 450.0f;

    static void describe(Schema<RenderSettings>& s);
    void onEnable() override;
};

} // namespace hb
