#pragma once
#include <glm/glm.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"
#include "platform/kit/route/checkpoint_route.hpp"

namespace hb {

class Collider;

// A gate of a checkpoint route: a trigger volume below the route's object. When the
// truck (a body tagged "Player") drives in, it tells its route once, however many of the
// truck's colliders enter, and hides itself. While shown, its `visual` pulses so that it
// reads from afar.
class CheckpointVolume : public Component {
  public:
    Ref<GameObject> visual;
    float pulseRate = 1.2f;    // pulses per second
    float pulseAmount = 0.12f; // fraction of the visual's size

    static void describe(Schema<CheckpointVolume>& s);

    void awake() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    CheckpointRoute* route() const { return route_.get(); }

  private:
    Ref<CheckpointRoute> route_;
    glm::vec3 visualScale_{1.0f};
    bool haveScale_ = false;
    bool passed_ = false;
};

} // namespace hb
