#pragma once
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class AudioSource;
class Camera;

// Puts the stored sound and picture choices into effect when its scene starts: the
// ambient loop, the camera's light shafts and bloom, the volumes, the key bindings, and
// (once per run) the chosen window size and quality level.
class SettingsLoader : public Component {
  public:
    Ref<AudioSource> AmbiantSound;
    Ref<Camera> mainCamera; // empty: the camera of the object tagged "MainCamera"

    static void describe(Schema<SettingsLoader>& s);
    void start() override;

    // Light shafts on exactly when "Shaft" reads 3, bloom exactly when "amplifyColor" does.
    void applyEffects();
    // The master volume on the mixer, the effects volume on the scene's sound sources other
    // than the ambient loop and the music.
    void applyVolumes();

  private:
    struct EffectSource {
        Ref<AudioSource> source;
        float sceneVolume;
    };
    Routine takeEffectSources();
    void collectEffectSources();
    std::vector<EffectSource> effectSources_;
};

// Set once the stored window size and quality have been applied in this run, so that later
// scenes do not undo a window resized by hand or the main menu's quality buttons.
inline bool g_startupSettingsApplied = false;

} // namespace hb
