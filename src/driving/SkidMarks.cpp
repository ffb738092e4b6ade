/*
 * Turns a wheel's sideways slip into a sliding state with two thresholds, so that slip wavering
 * around one value doesn't start slide after slide. awake() can look the wheel up by name;
 * update() reads its contact each frame, spawns the prefabs when a slide starts and moves them
 * along while slip stays above onSlip. skiding carries the state between frames.
 */
#include "driving/SkidMarks.hpp"

#include <cmath>

#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/engine/value.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace hb {

void SkidMarks::describe(Schema<SkidMarks>& s) {
    s.field("CorrespondingCollider", &SkidMarks::CorrespondingCollider)
        .field("skidMarkTemplate", &SkidMarks::skidMarkTemplate)
        .field("onSlip", &SkidMarks::onSlip)
        .field("offSlip", &SkidMarks::offSlip)
        .field("debug", &SkidMarks::debug)
        .field("skiding", &SkidMarks::skiding)
        .field("skid", &SkidMarks::skid)
        .field("road", &SkidMarks::road)
        .field("roadFX", &SkidMarks::roadFX)
        .field("wheelName", &SkidMarks::wheelName);
}

namespace {

// Depth first: a child's whole branch is searched before its next sibling, and the starting
// transform itself is not tested.
Transform* findBelow(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name)
            return c;
        if (Transform* f = findBelow(*c, name))
            return f;
    }
    return nullptr;
}

} // namespace

void SkidMarks::awake() {
    if (CorrespondingCollider || wheelName.empty())
        return;
    if (Transform* t = findBelow(transform().root(), wheelName))
        CorrespondingCollider = t->gameObject().getComponent<WheelCollider>();
}

void SkidMarks::update() {
    WheelCollider* wheel = missing_.need(*this, HB_FIELD(CorrespondingCollider));
    if (!wheel)
        return;
    WheelHit hit;
    // A contact without a collider is treated the same way, and the zero slip then ends a running
    // slide.
    if (!groundHit(*wheel, hit) || !hit.collider)
        hit = WheelHit{}; // in the air: no slip, nothing touched
    if (debug)
        logLine(valueToText(Value(hit.sidewaysSlip)));
    const float s = std::abs(hit.sidewaysSlip);
    // With the defaults, slip of 0.08 starts a slide, 0.05 keeps it on without moving the mark,
    // and 0.01 ends it. The sign was dropped above, so both directions count alike.
    if (s > onSlip) {
        if (skiding)
            follow(*wheel, hit);
        else
            startSlide(*wheel, hit);
    } else if (s <= offSlip) {
        skiding = false;
    }
}

glm::vec3 SkidMarks::markPosition(WheelCollider& wheel, const WheelHit& hit) {
    // On the ground under the wheel, where the mark is drawn.
    return hit.collider ? hit.point : wheel.transform().position();
}

void SkidMarks::follow(WheelCollider& wheel, const WheelHit& hit) {
    const glm::vec3 at = markPosition(wheel, hit);
    for (const Ref<GameObject>* r : {&skid, &road})
        if (GameObject* g = r->get()) {
            // Detached first, so that a moving parent no longer carries the object between calls.
            g->transform().setParent(nullptr);
            g->transform().setPosition(at);
        }
}

void SkidMarks::startSlide(WheelCollider& wheel, const WheelHit& hit) {
    // The slide is on from here, whatever the spawns below do: a mark that cannot be made
    // is tried again at the next slide, not on every frame of this one.
    skiding = true;
    if (GameObject* mark = spawn(skidMarkTemplate, wheel, hit)) {
        mark->setName("skid");
        // Replacing the reference leaves the previous slide's mark where it lies, since follow()
        // moves only what skid points to.
        skid = mark;
    }
    // The effect is optional, so an empty name is sorted out here; passed on to spawn() it would
    // be reported as a missing skidMarkTemplate.
    if (!roadFX.empty() && hit.collider && hit.collider->gameObject().compareTag("Road"))
        if (GameObject* fx = spawn(roadFX, wheel, hit))
            road = fx;
}

GameObject* SkidMarks::spawn(const std::string& prefab, WheelCollider& wheel, const WheelHit& hit) {
    if (prefab.empty()) {
        missing_.fault(*this, "skidMarkTemplate is not set");
        return nullptr;
    }
    std::string error;
    SceneLoader loader(engine().assetDir);
    GameObject* g = loader.instantiate(gameObject().scene(), prefab, &wheel.gameObject(), error);
    if (!g) {
        missing_.fault(*this, "'" + prefab + "' cannot be spawned: " + error);
        return nullptr;
    }
    g->transform().setPositionAndRotation(markPosition(wheel, hit), wheel.transform().rotation());
    // Counts successful spawns only, road effects as well as marks.
    ++spawned_;
    return g;
}

} // namespace hb
