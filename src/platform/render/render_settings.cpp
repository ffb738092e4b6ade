/*
 * Copies a scene's look from the component's fields into the RenderSystem service when the
 * component is enabled. The service keeps the values, so later edits to the fields show only after
 * another enable.
 */
#include "platform/render/render_settings.hpp"

#include "platform/engine/engine.hpp"
#include "platform/render/render_system.hpp"

namespace hb {

void RenderSettings::describe(Schema<RenderSettings>& s) {
    s.field("skybox", &RenderSettings::skybox)
        .field("pixelLightCount", &RenderSettings::pixelLightCount)
        .field("qualityLevel", &RenderSettings::qualityLevel)
        .field("ambientSky", &RenderSettings::ambientSky)
        .field("ambientGround", &RenderSettings::ambientGround)
        .field("fog", &RenderSettings::fog)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd);
}

void RenderSettings::onEnable() {
    auto& rs = engine().service<RenderSystem>();
    // An empty skybox leaves the service's current sky in place.
    if (skybox)
        rs.setSkyMaterial(skybox);
    rs.setPixelLightCount(pixelLightCount);
    // The default of -1 skips this, keeping the level already chosen.
    if (qualityLevel >= 0)
        rs.setQualityLevel(qualityLevel);
    rs.setAmbient(ambientSky, ambientGround);
    rs.setFog(fog, fogStart, fogEnd);
}

} // namespace hb
