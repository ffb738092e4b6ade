#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

// Makes a button act for as long as it is held: while the Button on this object is held
// down, `whileHeld` is called every frame (steering arrows that ease the wheels over,
// a pedal that keeps pressing). The button's own press and release bindings still fire
// once each.
class ButtonRepeat : public Component {
  public:
    Bindings whileHeld;

    static void describe(Schema<ButtonRepeat>& s) {
        s.field("whileHeld", &ButtonRepeat::whileHeld);
    }
    void update() override;
};

} // namespace hb
