#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

// The kit's follow camera: keeps an offset in the target's heading (yaw only, so a tilting
// truck does not rock the view) and eases position and aim toward it.
class FollowCamera : public Component {
  public:
    Ref<GameObject> target;
    glm::vec3 offset{0.0f, 4.0f, -9.0f};
    glm::vec3 lookOffset{0.0f, 1.2f, 0.0f};
    float followSpeed = 4.0f;
    float lookSpeed = 6.0f;

    static void describe(Schema<FollowCamera>& s);
    void start() override;
    void lateUpdate() override;

  private:
    void step(float followFraction, float lookFraction);
};

} // namespace hb
