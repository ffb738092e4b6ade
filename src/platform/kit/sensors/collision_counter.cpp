#include "platform/kit/sensors/collision_counter.hpp"

#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_system.hpp"

#include <algorithm>

namespace hb {

void CollisionCounter::start() {
    coolUntil_ = 0.0;
    restWhileUntouched();
    if (GameObject* manager = gameObject().scene().findWithTag("Manager"))
        judge_ = manager->getComponent<ParkingJudge>();
    if (!judge_)
        missing_.fault(*this, "no judge (no object tagged \"Manager\" with a ParkingJudge)");
}

void CollisionCounter::update() {
    PhysicsSystem* physics = PhysicsSystem::find();
    std::erase_if(touching_, [physics](const Contact& c) {
        return !physics || !physics->world().touching(c.own, c.truck);
    });
    if (!touching_.empty())
        coolUntil_ = std::max(coolUntil_, engine().time() + kCoolingSeconds);
    restWhileUntouched();
}

// Its update only follows the truck's contacts: with none it has nothing to do, and a yard
// holds hundreds of these. A kind with a fixed or late update of its own keeps its frames.
void CollisionCounter::restWhileUntouched() {
    const TypeInfo* t = type();
    const bool framesOfItsOwn = !t || t->hasFixedUpdate || t->hasLateUpdate;
    setIdle(touching_.empty() && !framesOfItsOwn);
}

void CollisionCounter::holdWhileTouching(const Collision& collision) {
    if (!collision.ownCollider || !collision.collider || touching_.size() >= 16)
        return;
    const Contact c{collision.ownCollider->physicsId(), collision.collider->physicsId()};
    if (std::find(touching_.begin(), touching_.end(), c) == touching_.end())
        touching_.push_back(c);
    setIdle(false);
}

void CollisionCounter::onCollisionEnter(Collision& collision) {
    if (!isPlayerBody(collision))
        return;
    // The truck's other colliders touching while this cools are the same hit.
    if (cooling()) {
        holdWhileTouching(collision);
        return;
    }
    // Once the level has failed its judge is gone: later hits count for nothing.
    ParkingJudge* judge = judge_.get();
    if (!judge)
        return;
    // Cooling also when the judge counts nothing: this obstacle was part of an impact
    // already counted, and the truck bouncing back onto it is still that impact.
    coolUntil_ = engine().time() + kCoolingSeconds;
    holdWhileTouching(collision);
    if (!judge->reportHit())
        return;
    chargeHit();
    soundOwnAlarm();
}

// The truck's own body counts; its trailer and anything else pushed around does not.
bool CollisionCounter::isPlayerBody(const Collision& collision) {
    return collision.gameObject && collision.gameObject->compareTag("Player");
}

bool CollisionCounter::cooling() const {
    return engine().time() < coolUntil_;
}

} // namespace hb
