#pragma once
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kit/core/input_type.hpp"

namespace hb {

class GameObject;

// Stops the game and shows the pause panel, from the on-screen pause button (bound to
// pause or togglePause), the Escape key or a pad's Start button. Pausing sets the engine's
// time scale to 0, so physics, timers and timed sequences stand still; resuming puts back
// the scale that was in force before. The time scale outlives scenes, so leaving the scene
// (restart, menu, or any other load) always gives the normal scale back.
class PauseMenu : public Component {
  public:
    Ref<GameObject> panel;        // shown while paused
    Ref<GameObject> pauseButton;  // optional: hidden while paused
    Ref<GameObject> keyboardHelp; // optional: shown when the scene starts with Keyboard controls
    std::string key = "Escape";
    std::string padButton = "Gamepad Start";
    std::string menuScene = "giris";
    bool paused = false;
    // The driving control type found when the menu was created.
    InputType controlType = InputType::Mobile;

    static void describe(Schema<PauseMenu>& s);

    void pause();
    void resume();
    void togglePause();
    void restart();
    void quitToMenu();

    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void leave(const std::string& scene);
};

} // namespace hb
