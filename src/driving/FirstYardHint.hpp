#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/game_object.hpp"

namespace hb {

class InputSystem;

// The first yard as a lesson: until the player has once finished it, a card shows the
// goal and the controls: the keys, and a line for the on-screen controls of the chosen
// scheme while they are on screen (none for the keyboard-and-pad scheme).
// It stands while the player finds the controls and goes `showAfterMoving` seconds after
// the truck has first moved off.
class FirstYardHint : public Component {
  public:
    int level = 0;             // the yard it teaches
    Ref<GameObject> hint;      // the card
    Ref<GameObject> touchLine; // the line about the on-screen controls (a Label)
    std::string wheelLine = "or turn the wheel on the left and press the pedals on the right";
    std::string arrowsLine = "or press the arrows on the left and the pedals on the right";
    std::string tiltLine = "or tilt the device to steer and press the pedals on the right";
    float showAfterMoving = 5.0f; // seconds
    float moveDistance = 2.0f;    // metres from the spawn that count as moving off

    static void describe(Schema<FirstYardHint>& s);
    void start() override;
    void update() override;

    bool showing() const { return showing_; }

  private:
    void show(bool shown);
    void showTouchLine();
    Ref<InputSystem> input_;
    bool showing_ = false;
    bool haveSpawn_ = false;
    glm::vec3 spawn_{0.0f};
    double movedAt_ = -1.0;
};

} // namespace hb
