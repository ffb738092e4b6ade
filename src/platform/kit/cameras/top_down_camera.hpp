#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

// The view straight down over a target (the bay, or the truck when `follow` is on), turned by
// `yaw` so that the bay lines up with the screen.
class TopDownCamera : public Component {
  public:
    Ref<GameObject> target;
    float height = 30.0f;
    float yaw = 0.0f;
    bool follow = false;
    glm::vec3 offset{0.0f};

    static void describe(Schema<TopDownCamera>& s);
    void start() override;
    void lateUpdate() override;

  private:
    void place();
};

} // namespace hb
