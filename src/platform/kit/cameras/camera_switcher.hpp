#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

#include <string>
#include <vector>

namespace hb {

class Camera;

// Shows one of several camera objects at a time (chase, cab, top-down...). The player's
// change button calls next(); while allowSwitch is off (a cut-scene, a menu) it does nothing.
// With a `prefsKey` the player's choice is stored under it and shown again when the scene
// loads next (a retry, the next yard); a stored index out of this scene's range is ignored.
class CameraSwitcher : public Component {
  public:
    std::vector<Ref<GameObject>> cameras;
    int index = 0;
    bool allowSwitch = true;
    std::string prefsKey;

    static void describe(Schema<CameraSwitcher>& s);
    void start() override;

    void next();
    void previous();
    // Shows camera i (wrapped into range) and hides the others; works even when switching
    // is not allowed, since code (not the player) asks.
    void select(int i);
    void setAllowSwitch(bool allow) { allowSwitch = allow; }
    Camera* current() const;

  private:
    void choose(int i);
};

} // namespace hb
