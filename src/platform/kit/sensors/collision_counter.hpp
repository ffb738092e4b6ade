#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/kit/sensors/parking_judge.hpp"
#include "platform/physics/physics_types.hpp"

#include <vector>

namespace hb {

// An obstacle that reports the truck's hits to the level's judge, and charges and sounds every
// hit the judge counts. After a hit it cools for three seconds from the moment the truck last
// touched it, so resting or scraping against it, however the contact flickers, is one hit.
class CollisionCounter : public Component {
  public:
    static constexpr float kCoolingSeconds = 3.0f;

    template <class C> static void describe(Schema<C>&) {}

    void start() override;
    void update() override;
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

    void holdWhileTouching(const Collision& collision);
    void restWhileUntouched();

    struct Contact {
        ColliderId own, truck;
        bool operator==(const Contact&) const = default;
    };
    Ref<ParkingJudge> judge_;
    double coolUntil_ = 0.0;
    std::vector<Contact> touching_; // the truck's contacts that keep this cooling

  protected:
    MissingRefs missing_;
};

} // namespace hb
