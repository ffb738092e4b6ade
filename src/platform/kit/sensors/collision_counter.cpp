#include "platform/kit/sensors/collision_counter.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kit/kit_catalogue.hpp"
#include "platform/kit/sensors/freeze_body.hpp"
#include "platform/kit/sensors/stored_count.hpp"
#include "platform/physics/collision.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void CollisionCounter::start() {
    coolUntil_ = 0.0;
    if (GameObject* manager = gameObject().scene().findWithTag("Manager"))
        judge_ = manager->getComponent<ParkingJudge>();
    if (!judge_)
        missing_.fault(*this, "no judge (no object tagged \"Manager\" with a ParkingJudge)");
}

void CollisionCounter::onCollisionEnter(Collision& collision) {
    if (!isPlayerBody(collision) || cooling())
        return;
    // Once the level has failed its judge is gone: later hits count for nothing.
    ParkingJudge* judge = judge_.get();
    if (!judge)
        return;

    int& count = judge->collisionCount();
    ++count;
    addToStoredInt(kitCatalogue().totalCollisions, 1);
    chargeHit();
    if (AudioSource* alarm = judge->alarmSound())
        alarm->play();
    soundOwnAlarm();
    coolUntil_ = engine().time() + kCoolingSeconds;
    if (Label* label = judge->collisionCountLabel())
        label->text = std::to_string(count);
    if (count >= kFailingCollision)
        failLevel(*judge);
}

// The truck's own body counts; its trailer and anything else pushed around does not.
bool CollisionCounter::isPlayerBody(const Collision& collision) {
    return collision.gameObject && collision.gameObject->compareTag("Player");
}

bool CollisionCounter::cooling() const {
    return engine().time() < coolUntil_;
}

void CollisionCounter::failLevel(ParkingJudge& judge) {
    if (GameObject* menu = judge.failedMenu())
        menu->setActive(true);
    if (GameObject* controls = judge.controls())
        controls->setActive(false);
    freezeTaggedBody(gameObject().scene(), "Player");
    addToStoredInt(kitCatalogue().totalFailed, 1);
    judge.destroy();
}

} // namespace hb
