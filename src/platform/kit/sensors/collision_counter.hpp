#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/kit/sensors/parking_judge.hpp"

namespace hb {

// An obstacle that reports the truck's hits to the level's judge, at most one per three
// seconds per obstacle, and charges and sounds every hit the judge counts.
class CollisionCounter : public Component {
  public:
    static constexpr float kCoolingSeconds = 3.0f;

    template <class C> static void describe(Schema<C>&) {}

    void start() override;
    void onCollisionEnter(Collision& collision) override;

    // Cooling after a reported hit. Kept as a time rather than a timed sequence, so that an
    // obstacle hidden and shown again while cooling does not stay cooling for ever.
    bool cooling() const;

  protected:
    // What this kind of obstacle adds to a counted hit: a fine, its own alarm.
    virtual void chargeHit() {}
    virtual void soundOwnAlarm() {}

  private:
    static bool isPlayerBody(const Collision& collision);

    Ref<ParkingJudge> judge_;
    double coolUntil_ = 0.0;

  protected:
    MissingRefs missing_;
};

} // namespace hb
