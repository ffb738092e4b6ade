#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

#include <string>
#include <vector>

namespace hb {

// The view straight down over a target (the bay, or the truck when `follow` is on), turned by
// `yaw` so that the bay lines up with the screen. When an object tagged `frameTag` is in the
// scene (the player's truck) the view keeps both in frame: it centres between them and rises
// above `height` as far as the camera's field of view needs, `margin` metres round each; a
// truck's hitched trailer is kept in frame with it. The height changes only when it must: it
// rises at once as far as framing needs and eases on past that by `slack`, and it comes down
// only once it stands more than `slack` twice over above the need, easing down, so that a
// truck turning or creeping about in the frame does not make the view breathe. It never
// rises past its camera's far plane, where the ground would no longer be drawn.
class TopDownCamera : public Component {
  public:
    Ref<GameObject> target;
    float height = 30.0f;
    float yaw = 0.0f;
    bool follow = false;
    glm::vec3 offset{0.0f};
    std::string frameTag = "Player";
    float margin = 12.0f;
    float trailerTail = 7.0f; // m behind a hitched trailer's origin: its back end
    float slack = 0.15f;      // room kept above the need, as a share of it

    static void describe(Schema<TopDownCamera>& s);
    void start() override;
    void onEnable() override { snap_ = true; }
    void lateUpdate() override;

  private:
    void place();
    float settle(float framing);
    float highest() const;
    std::vector<glm::vec3> reach(GameObject& framed) const;
    GameObject* framed();
    Ref<GameObject> framed_;
    float shownHeight_ = 0.0f;
    float goalHeight_ = 0.0f;
    bool snap_ = true; // the first frame shown takes its height at once
};

} // namespace hb
