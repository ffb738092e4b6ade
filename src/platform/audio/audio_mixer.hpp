#pragma once
#include "platform/audio/voice.hpp"

#include <SDL_audio.h>

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace hb {

// Sources and their voices, mixed on the SDL audio device.
//
// Threads: the game thread calls everything here; the device's callback renders. Both
// sides take the device lock (SDL_LockAudioDevice), which SDL also holds around the
// callback, so every call below sees and leaves a consistent set of voices.
//
// Without a device (headless runs, machines without sound) the mixer is silent but
// otherwise the same: advance() moves every voice on as game time passes, exactly as
// rendering would, so clips end, loops wrap and isPlaying() answers as with a device.
class AudioMixer {
  public:
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    // Opens the default output device and starts it. False (the mixer stays silent)
    // when there is none; `error` then says why.
    bool openDevice(std::string& error);
    void closeDevice();
    bool hasDevice() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    SourceId createSource();
    // Stops the source's voices; the id is not reused.
    void destroySource(SourceId id);
    // Starts the clip from its beginning as the source's main voice, replacing
    // whatever that played. A null clip just stops the main voice.
    void play(SourceId id, ClipPtr clip, bool loop);
    // Silences the source: its main voice and its one-shots.
    void stop(SourceId id);
    // Plays the clip once over whatever the source already plays.
    void playOneShot(SourceId id, ClipPtr clip, float volumeScale = 1.0f);
    void setVolume(SourceId id, float volume); // clamped to 0..1
    void setPitch(SourceId id, float pitch);   // clamped to 0..4
    void setLoop(SourceId id, bool loop);
    // Whether the main voice plays; one-shots do not count.
    bool isPlaying(SourceId id) const;
    size_t voiceCount() const;

    // The listener's volume, applied on top of every source.
    void setListenerVolume(float volume);
    float listenerVolume() const;

    // Headless: moves the voices on by `seconds`, as rendering that much sound would, but
    // without mixing it. Does nothing while a device plays (the device keeps its own time).
    void advance(double seconds);
    // Renders the next frames into `out` (interleaved, channels() per frame).
    void render(std::span<float> out);

  private:
    struct Source {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };
    class Lock;
    static void callback(void* self, Uint8* stream, int length);
    void renderLocked(std::span<float> out);
    Voice* mainVoice(SourceId id);
    const Voice* mainVoice(SourceId id) const;

    SDL_AudioDeviceID device_ = 0;
    bool startedAudio_ = false;
    int sampleRate_ = 22050;
    int channels_ = 1;
    float listenerVolume_ = 1.0f;
    SourceId nextSource_ = 1;
    std::unordered_map<SourceId, Source> sources_;
    std::vector<Voice> voices_;
    double pendingFrames_ = 0.0;
};

} // namespace hb
