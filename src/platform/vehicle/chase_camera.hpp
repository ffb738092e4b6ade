#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class VehicleController;

// Whether a view that looks back over the rig should show, given whether it shows now. It
// comes on when the truck backs (or is asked to back from a standstill) and stays on while
// the truck stands or rolls back without forward throttle, so that a slow roll at the end of
// a reverse keeps it; forward throttle or rolling forward ends it.
bool wantsReversingView(const VehicleController& v, bool showing);

// The vehicle's third-person camera: stays `distance` metres behind and `height` metres
// above its target, swinging round after it with damping, and looks at a point above it.
// Both distances may be changed every frame (a hitched trailer, a slider). Without a target
// it follows the object tagged "Player". With a trailer hitched it frames the whole rig: it
// stands `distance` from the middle between the truck and the trailer's tail, and higher. While the
// truck reverses it swings round to look back over the rig, and returns behind it when the truck
// drives forward.
class ChaseCamera : public Component {
  public:
    Ref<GameObject> target;
    float distance = 8.0f;
    float height = 3.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float lookAtHeight = 1.0f;
    bool lookBackWhenReversing = true;
    float trailerTail = 7.0f; // m behind a hitched trailer's origin: its back end

    bool reversingView() const { return reversing_; }

    static void describe(Schema<ChaseCamera>& s);
    void start() override;
    void onEnable() override;
    void lateUpdate() override;
    // Jumps to the resting pose behind the target at once (after a teleport).
    void snap();

  private:
    GameObject* findTarget();
    void place(float yaw, float y, GameObject& t);
    glm::vec3 toRigMiddle(GameObject& t) const;
    float rigHalfLength() const;
    float restingHeight(GameObject& t) const;
    float yaw_ = 0.0f;
    glm::vec3 rigOffset_{0.0f}; // eases toward the rig's middle as a trailer hitches
    float y_ = 0.0f;
    bool placed_ = false;
    bool reversing_ = false;
};

} // namespace hb
