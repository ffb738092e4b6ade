/*
 * Copies the settings of a camera object's effect components into one plain CameraEffects value. A
 * component that is missing, disabled or inactive leaves its half as CameraEffects initialises it,
 * so an enabled flag is raised only for an effect that is running.
 */
#include "platform/render/screen_effects.hpp"

#include "platform/engine/game_object.hpp"

namespace hb {

void Bloom::describe(Schema<Bloom>& s) {
    s.field("threshold", &Bloom::threshold).field("intensity", &Bloom::intensity);
}

void LightShafts::describe(Schema<LightShafts>& s) {
    s.field("color", &LightShafts::color)
        .field("intensity", &LightShafts::intensity)
        .field("threshold", &LightShafts::threshold);
}

CameraEffects effectsOf(const GameObject& object) {
    CameraEffects fx;
    // The null test must come first, since an object may lack the component.
    if (auto* b = object.getComponent<Bloom>(); b && b->isActiveAndEnabled()) {
        fx.bloom.enabled = true;
        fx.bloom.threshold = b->threshold;
        fx.bloom.intensity = b->intensity;
    }
    if (auto* l = object.getComponent<LightShafts>(); l && l->isActiveAndEnabled()) {
        fx.shafts.enabled = true;
        fx.shafts.color = l->color;
        fx.shafts.intensity = l->intensity;
        fx.shafts.threshold = l->threshold;
    }
    return fx;
}

} // namespace hb
