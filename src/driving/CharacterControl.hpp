#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/physics/character_mover.hpp"

namespace hb {

// First-person walking for the driver on foot: the mouse turns the body and tilts the
// child "Camera" (the view stops at 70 degrees up or down), the movement axes walk and
// left Shift runs. The cursor is locked while the controller walks; it is let go when
// the controller is switched off or the game is paused, and a click takes it back.
class CharacterControl : public Component {
  public:
    float speed = 10.0f;
    float sensitivity = 100.0f;
    float xRotation = 0.0f;
    Ref<GameObject> cam;
    Ref<CharacterMover> charController;

    static constexpr float kPitchLimit = 70.0f;
    static constexpr float kRunFactor = 1.6f;

    static void describe(Schema<CharacterControl>& s);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void look(float dt);
    void move();
    void holdCursor();
};

} // namespace hb
