#pragma once
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/engine/system.hpp"

#include <string_view>

namespace hb {

class TypeRegistry;

// The engine's sound: owns the mixer and the clips. It starts silent (headless runs
// never open a device); the desktop runner calls openDevice(). While silent, voices
// advance with game time at the end of every frame.
class AudioService : public System {
  public:
    // Opens the sound card; on failure logs one line and stays silent.
    bool openDevice();
    AudioMixer& mixer() { return mixer_; }

    // The clip of that name in the mixer's format; null (the reason logged once)
    // when it cannot be loaded.
    ClipPtr clip(std::string_view name);

    // The master volume over every source, 0..1.
    void setListenerVolume(float volume) { mixer_.setListenerVolume(volume); }
    float listenerVolume() const { return mixer_.listenerVolume(); }

    void endFrame() override;

  private:
    AudioMixer mixer_;
    ClipLibrary clips_;
};

// AudioSource.
void registerAudioTypes(TypeRegistry& registry);

} // namespace hb
