#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

#include <vector>

namespace hb {

class Camera;

// Shows one of several camera objects at a time (chase, cab, top-down...). The player's
// change button calls next(); while allowSwitch is off (a cut-scene, a menu) it does nothing.
class CameraSwitcher : public Component {
  public:
    std::vector<Ref<GameObject>> cameras;
    int index = 0;
    bool allowSwitch = true;

    static void describe(Schema<CameraSwitcher>& s);
    void start() override;

    void next();
    void previous();
    // Shows camera i (wrapped into range) and hides the others; works even when switching
    // is not allowed, since code (not the player) asks.
    void select(int i);
    void setAllowSwitch(bool allow) { allowSwitch = allow; }
    Camera* current() const;
};

} // namespace hb
