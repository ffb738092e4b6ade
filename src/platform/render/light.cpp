#include "platform/render/light.hpp"

namespace hb {

void Light::describe(Schema<Light>& s) {
    s.field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength);
}

} // namespace hb
