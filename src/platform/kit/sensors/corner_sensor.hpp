#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/kit/sensors/colliders_inside.hpp"
#include "platform/kit/sensors/parking_judge.hpp"

namespace hb {

// One of the bay's four corner volumes. While any collider of the truck ("Player") or
// its trailer ("Trailer") is inside it keeps its judge flag set, on every physics step;
// the flag clears when the last of them has left.
class CornerSensor : public Component {
  public:
    int sensor = 1; // 1 to 4
    Ref<ParkingJudge> manager;

    static void describe(Schema<CornerSensor>& s);

    void onDisable() override { inside_.clear(); }
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void report(Collider& other, bool inside);
    CollidersInside inside_;
    MissingRefs missing_;
};

} // namespace hb
