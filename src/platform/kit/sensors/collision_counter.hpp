#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/kit/sensors/parking_judge.hpp"

namespace hb {

// An obstacle that counts the truck's hits against the level's judge: at most one per
// three seconds per obstacle, each charged to the statistics and sounded; the fourth hit
// of the level (over every obstacle) fails it and removes the judge.
class CollisionCounter : public Component {
  public:
    static constexpr float kCoolingSeconds = 3.0f;
    static constexpr int kFailingCollision = 4;

    template <class C> static void describe(Schema<C>&) {}

    void start() override;
    void onCollisionEnter(Collision& collision) override;

    // Cooling after a counted hit. Kept as a time rather than a timed sequence, so that an
    // obstacle hidden and shown again while cooling does not stay cooling for ever.
    bool cooling() const;

  protected:
    // What this kind of obstacle adds to a counted hit: before the judge's alarm sounds
    // (a fine) and after it (the obstacle's own alarm).
    virtual void chargeHit() {}
    virtual void soundOwnAlarm() {}

  private:
    static bool isPlayerBody(const Collision& collision);
    void failLevel(ParkingJudge& judge);

    Ref<ParkingJudge> judge_;
    double coolUntil_ = 0.0;

  protected:
    MissingRefs missing_;
};

} // namespace hb
