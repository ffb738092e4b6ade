#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class Label;
class VehicleController;
class Widget;

// How far the trailer stands off the tractor's line, while one is hitched: a marker that
// slides along a bar to the side the trailer's tail swings to (centre: in line; the ends:
// the kingpin's limit), the angle in degrees with that side, and a warning from `warnAngle` on,
// before the trailer folds up against the cab.
class TrailerAngleGauge : public Component {
  public:
    Ref<VehicleController> vehicle; // empty: the scene's player truck
    Ref<GameObject> gauge;          // shown while a trailer is hitched
    Ref<Widget> marker;             // moved along the bar
    float barHalfWidth = 150.0f;    // canvas units from the centre to the limit
    Ref<Label> angleText;
    Ref<GameObject> warning; // shown from warnAngle on
    float warnAngle = 50.0f; // degrees either side

    static void describe(Schema<TrailerAngleGauge>& s);
    void lateUpdate() override;

    float angle() const { return angle_; }
    bool warned() const { return warned_; }

  private:
    float angle_ = 0.0f;
    bool warned_ = false;
};

} // namespace hb
