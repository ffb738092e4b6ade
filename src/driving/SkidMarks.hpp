#pragma once
#include "platform/physics/wheel_collider.hpp"
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

// Lays a skid mark behind one wheel while it slides sideways, and a road effect (dust,
// spray) with it when the wheel is on a surface tagged "Road". A slide starts above
// `onSlip` and ends at or below `offSlip`; in between the wheel keeps what it was doing.
// The mark and the effect are prefabs; they look after their own lifetime.
class SkidMarks : public Component {
  public:
    Ref<WheelCollider> CorrespondingCollider;
    std::string skidMarkTemplate;
    float onSlip = 0.07f;
    float offSlip = 0.01f;
    bool debug = false;
    bool skiding = false;
    Ref<GameObject> skid;
    Ref<GameObject> road;
    std::string roadFX;
    // Without CorrespondingCollider: the wheel of this name in the same vehicle (a truck
    // prefab names its wheels; it cannot point into the physics prefab below it).
    std::string wheelName;

    static void describe(Schema<SkidMarks>& s);
    void awake() override;
    void update() override;

    int marksSpawned() const { return spawned_; }

  protected:
    // The wheel's contact as the last physics step left it.
    virtual bool groundHit(WheelCollider& wheel, WheelHit& hit) const {
        return wheel.getGroundHit(hit);
    }

  private:
    void startSlide(WheelCollider& wheel, const WheelHit& hit);
    void follow(WheelCollider& wheel, const WheelHit& hit);
    GameObject* spawn(const std::string& prefab, WheelCollider& wheel, const WheelHit& hit);
    static glm::vec3 markPosition(WheelCollider& wheel, const WheelHit& hit);
    MissingRefs missing_;
    int spawned_ = 0;
};

} // namespace hb
