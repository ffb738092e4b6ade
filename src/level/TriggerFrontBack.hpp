#pragma once
#include "level/TriggerType.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/kit/sensors/colliders_inside.hpp"

namespace hb {

class ParkingManager;

// The bay's front or back sensor: tells the judge whether the truck's front (or back)
// marker is inside, and shows a parking hint while the truck body is in the volume,
// replaced by `finish` once it has stayed three seconds.
class TriggerFrontBack : public Component {
  public:
    Ref<GameObject> finish;
    Ref<GameObject> bilgi;
    Ref<ParkingManager> manager;
    TriggerType triggerType = TriggerType::Front;

    static void describe(Schema<TriggerFrontBack>& s);

    void onDisable() override { markers_.clear(); }
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    Routine parkgeciktir();
    void setMarker(const Collider& other, bool entering);
    void show(const Ref<GameObject>& object, const char* field, bool shown);

    CollidersInside markers_; // of this end's marker: it is inside until its last one leaves
    MissingRefs missing_;
};

} // namespace hb
