/*
 * Tells the route above this object that the player's truck has entered the volume, and pulses the
 * marker until then. A passed checkpoint switches itself off; enabling it again clears the flag
 * and makes it count once more.
 */
#include "platform/kit/route/checkpoint_volume.hpp"

#include <cmath>
#include <numbers>

#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb {

void CheckpointVolume::describe(Schema<CheckpointVolume>& s) {
    s.field("visual", &CheckpointVolume::visual)
        .field("pulseRate", &CheckpointVolume::pulseRate)
        .field("pulseAmount", &CheckpointVolume::pulseAmount);
}

void CheckpointVolume::awake() {
    // The search starts at the parent, and the nearest route upwards wins.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().getComponent<CheckpointRoute>()) {
            route_ = r;
            return;
        }
    logLine("CheckpointVolume on " + gameObject().name() + ": no checkpoint route above it");
}

void CheckpointVolume::onEnable() {
    passed_ = false;
}

void CheckpointVolume::update() {
    GameObject* v = visual.get();
    if (!v)
        return;
    // The scale is taken once, before the first pulse; a later reading would include the pulse and
    // make the size drift.
    if (!haveScale_) {
        visualScale_ = v->transform().localScale();
        haveScale_ = true;
    }
    // At time 0.5 and rate 0.5 the sine is 1, so an amount of 0.1 gives a factor of 1.1.
    const double phase = engine().time() * pulseRate * 2.0 * std::numbers::pi;
    const float k = 1.0f + pulseAmount * static_cast<float>(std::sin(phase));
    v->transform().setLocalScale(visualScale_ * k);
}

void CheckpointVolume::onTriggerEnter(Collider& other) {
    // The tag belongs to the truck's body; its colliders may sit on child objects.
    Rigidbody* body = other.attachedRigidbody();
    GameObject& truck = body ? body->gameObject() : other.gameObject();
    if (passed_ || !truck.compareTag("Player"))
        return;
    // Set before the route is told, so another collider of the same truck does not count again.
    passed_ = true;
    if (CheckpointRoute* r = route_.get())
        r->checkpointPassed();
    gameObject().setActive(false);
}

} // namespace hb
