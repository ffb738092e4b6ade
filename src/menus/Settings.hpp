#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class Dropdown;
class Toggle;

// The settings menu: ambient sound, light shafts and bloom toggles, and the quality and
// resolution drop-downs. Each choice is stored (3 on, 0 off; drop-downs by index) and
// takes effect at once.
class Settings : public Component {
  public:
    Ref<Toggle> AmbientSound;
    Ref<Toggle> Shaft;
    Ref<Toggle> amplifyColor;
    Ref<Dropdown> resolutionDrop;
    Ref<Dropdown> qualityDrop;

    static void describe(Schema<Settings>& s);
    void start() override;

    void Set_AmbientSound();
    void Set_Shaft();
    void Set_AmplifyColor();
    void SetQualityLevel();
    void SetResolution();

    // Switches the camera effects of the scene's SettingsLoader to the stored flags.
    void UpdateSettings();

  private:
    // Each waits for the frame's end, so that the toggle it reads has its new state.
    Routine saveAmbientSound();
    Routine saveShaft();
    Routine saveAmplifyColor();
};

} // namespace hb
