/*
 * Writes sunIntensity to the directional lights found in the scene each time the component is
 * enabled, leaving other light types unchanged.
 */
#include "level/YardLighting.hpp"

#include "platform/engine/engine.hpp"
#include "platform/render/light.hpp"

namespace hb {

void YardLighting::describe(Schema<YardLighting>& s) {
    s.field("sunIntensity", &YardLighting::sunIntensity);
}

void YardLighting::onEnable() {
    for (Light* light : gameObject().scene().findObjectsOfType<Light>())
        if (light->lightType == LightType::Directional)
            light->intensity = sunIntensity;
}

} // namespace hb
