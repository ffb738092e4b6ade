#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"

namespace hb {

// The touch orbit camera: circles `target` (the "Player" truck on the road, a configured
// object in the garage) at `distance`, turned by one-finger drags, zoomed by pinches and
// the scroll wheel. It moves only while `canDrag` is set (DragCamera switches it).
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

    static void describe(Schema<CameraMove>& s);
    static float ClampAngle(float angle, float min, float max);

    void start() override;
    void lateUpdate() override;

  private:
    Routine create();
    void orbit();
    bool frozenRotation_ = false;
};

} // namespace hb
