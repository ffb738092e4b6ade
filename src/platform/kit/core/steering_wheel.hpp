#pragma once
#include <glm/vec2.hpp>

#include "platform/ui/widgets.hpp"

namespace hb {

// The on-screen steering wheel. A finger (or the mouse) that goes down on the wheel turns
// it by the angle it sweeps around the wheel's centre, clockwise to the right, up to
// `maxAngle` either way; once let go the wheel turns back to the centre at `returnSpeed`.
// Keys and pads can hold it at a position (holdAt) so that the wheel on screen shows what
// the driver does. Drawn as an image, turned through its object's Z rotation.
class SteeringWheel : public Image {
  public:
    float maxAngle = 200.0f;    // degrees from the centre to full lock
    float returnSpeed = 300.0f; // degrees per second back to the centre once released

    static void describe(Schema<SteeringWheel>& s);

    // The wheel's angle in degrees, positive to the right.
    float angle() const { return angle_; }
    // angle() / maxAngle: -1 (full left) .. +1 (full right).
    float value() const;
    bool dragging() const { return fingerId_ >= 0; }
    bool holding() const { return holding_; }

    // Pointer positions are window pixels, origin bottom left (as Input reports them).
    // pointerDown is refused (false) outside the wheel's round face.
    bool pointerDown(int fingerId, glm::vec2 windowPos, glm::vec2 windowSize);
    void pointerMove(int fingerId, glm::vec2 windowPos, glm::vec2 windowSize);
    void pointerUp(int fingerId);

    // Holds the wheel at value v (-1..1) until release(); a drag overrides it.
    void holdAt(float v);
    void release() { holding_ = false; }

    void update() override;
    void onDisable() override;

  private:
    float pointerAngle(glm::vec2 windowPos, glm::vec2 windowSize) const;
    void followTouches();

    float angle_ = 0.0f;
    int fingerId_ = -1;
    float lastPointerAngle_ = 0.0f;
    bool holding_ = false;
};

} // namespace hb
