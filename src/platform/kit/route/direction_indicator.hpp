#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

// The arrow above the cab that points the way. While `active` and given a target, its
// `arrow` object is shown and turns about the vertical towards the target; otherwise the
// arrow is hidden.
class DirectionIndicator : public Component {
  public:
    Ref<GameObject> target;
    bool active = false;
    Ref<GameObject> arrow;
    float turnRate = 8.0f; // how briskly the arrow swings round, per second

    static void describe(Schema<DirectionIndicator>& s);

    void setTarget(GameObject* t) { target = t; }
    void setActive(bool on) { active = on; }

    void lateUpdate() override;
    // Yaw in degrees (world) from the arrow towards the target; 0 without a target.
    float bearingToTarget() const;

  private:
    bool turnedOnce_ = false;
};

} // namespace hb
