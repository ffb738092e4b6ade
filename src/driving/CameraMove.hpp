#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_lookup.hpp"

namespace hb {

class Camera;
class Input;
class Rigidbody;
class VehicleController;

// The touch orbit camera: circles `target` (the "Player" truck on the road, a configured
// object in the garage) at `distance`, turned by one-finger drags, zoomed by pinches and
// the scroll wheel. It moves only while `canDrag` is set (DragCamera switches it).
// On the road, after `swingDelay` seconds without camera input it swings in behind the truck; while the
// truck reverses it swings round at once to look back over the rig (past a hitched trailer's
// tail), and back again when the truck drives forward. A paused game (a menu over it)
// takes no camera input, so dragging a menu's slider never turns the view.
class CameraMove : public Component {
  public:
    Ref<GameObject> target;
    float distance = 1.5f;
    int cameraSpeed = 5;
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    float pinchSpeed = 0.0f;
    float lastDist = 0.0f;
    float curDist = 0.0f;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    float x = 0.0f;
    float y = 0.0f;
    bool canDrag = false;
    bool isGarage = false;
    float newXValue = -15.0f;
    float yOffset = 0.0f;
    float swingDelay = 1.5f;  // s without camera input; 0 never swings
    float swingRate = 2.5f;   // damping rate of the swing, 1/s
    float trailerTail = 7.0f; // m behind a trailer's origin that the reversing view frames

    // True while the view looks back over the rig.
    bool reversingView() const { return reversing_; }

    static void describe(Schema<CameraMove>& s);
    static float ClampAngle(float angle, float min, float max);

    void start() override;
    void lateUpdate() override;

  private:
    Routine create();
    void orbit();
    bool takeInput(const Input& in);
    void swing(float dt);
    glm::vec3 focus(float dt);
    bool frozenRotation_ = false;
    bool reversing_ = false;
    float idle_ = 0.0f;
    float tailBlend_ = 0.0f; // eases the focus toward the trailer's tail and back
    ComponentLookup<Rigidbody> body_;
    ComponentLookup<Camera> camera_;
    ComponentLookup<VehicleController> truck_; // on the target
};

} // namespace hb
