#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class Button;
class Label;

// How the player drives, stored under "ControlType" for the yards' driving input:
// 0 steering wheel, 1 arrow buttons, 3 tilt, 4 keyboard or gamepad (no controls on screen).
class ControlSchemeMenu : public Component {
  public:
    Ref<Button> wheelButton;
    Ref<Button> arrowsButton;
    Ref<Button> tiltButton;
    Ref<Button> keysButton;
    Ref<Label> description;
    int chosen = 0;

    static constexpr int kWheel = 0, kArrows = 1, kTilt = 3, kKeys = 4;

    static void describe(Schema<ControlSchemeMenu>& s);
    void start() override;
    // Anything but the four schemes is refused (and logged); the stored choice stays.
    void choose(int type);

  private:
    void highlight();
};

} // namespace hb
