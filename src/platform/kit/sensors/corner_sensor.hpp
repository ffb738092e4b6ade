#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/kit/sensors/parking_judge.hpp"

namespace hb {

// One of the bay's four corner volumes. While the truck ("Player") or its trailer
// ("Trailer") is inside it keeps its judge flag set, on every physics step; when one of
// them leaves it clears the flag (a second body still inside sets it again next step).
class CornerSensor : public Component {
  public:
    int sensor = 1; // 1 to 4
    Ref<ParkingJudge> manager;

    static void describe(Schema<CornerSensor>& s);

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void report(Collider& other, bool inside);
    MissingRefs missing_;
};

} // namespace hb
