#pragma once
#include "level/setup/geciktirpark.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/vehicle/trailer_hitch_point.hpp"

namespace hb {

// The hitch point with the level's additions: when the hitch contact (tagged "joint")
// enters, the demonstration and location markers go, the level's placement component
// starts (parking place and spawn two seconds later) and the hitch signal "hedefs" is
// raised for sistem to reveal the target place. Every entry is logged, and a hitch
// point on a vehicle still hitches the trailer as the vehicle package's hitch point does.
// Scene files get this one under "TrailerAttachPoint" once the level set-up types are
// registered; before that the name stands for the package's hitch point.
class TrailerAttachPoint : public TrailerHitchPoint {
  public:
    Ref<GameObject> demoobje;
    Ref<GameObject> konum;
    Ref<geciktirpark> park; // found when the scene starts

    static void describe(Schema<TrailerAttachPoint>& s) {
        s.field("demoobje", &TrailerAttachPoint::demoobje)
            .field("konum", &TrailerAttachPoint::konum)
            .field("park", &TrailerAttachPoint::park);
    }

    void start() override;
    void onTriggerEnter(Collider& other) override;

  private:
    void hitched();
    MissingRefs missing_;
};

} // namespace hb
