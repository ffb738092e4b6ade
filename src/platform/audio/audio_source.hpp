#pragma once
#include "platform/audio/sound_clip.hpp"
#include "platform/audio/voice.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace hb {

class AudioService;

// Plays sounds from its scene object. The fields may be changed at any time: volume,
// pitch and loop reach a playing sound by the end of the frame (and at once on play).
// Every sound is plain stereo: spatialBlend is kept for scene data, but sounds are
// not placed in space.
//
// Sounds play only while the component is enabled on a shown object: disabling it or
// hiding the object stops them, and enabling it again plays `clip` again when
// playOnAwake is set.
class AudioSource : public Component {
  public:
    static void describe(Schema<AudioSource>& s);

    SoundClip clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;

    // Plays `clip` from its start, replacing what play() started before.
    void play();
    // Silences this source, one-shots included.
    void stop();
    // Plays a clip once over whatever already plays, at volume × volumeScale.
    void playOneShot(const SoundClip& sound, float volumeScale = 1.0f);
    // Whether the sound started by play() is still going (one-shots do not count).
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    AudioService* service() const;
    SourceId source();
    void push();

    SourceId id_ = 0;
};

} // namespace hb
