/*
 * Ties a light's enabled state to its registration with the render system and exposes its settings
 * to the schema.
 */
#include "platform/render/light.hpp"

#include "platform/render/render_system.hpp"

namespace hb {

void Light::describe(Schema<Light>& s) {
    s.field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength);
}

void Light::onEnable() {
    RenderSystem::get().addLight(*this);
}

void Light::onDisable() {
    // find() may give null, so disabling does nothing when there is no render system.
    if (RenderSystem* s = RenderSystem::find())
        s->removeLight(*this);
}

} // namespace hb
