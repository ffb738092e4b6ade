/*
 * Plays sounds by mixing a list of voices into float buffers. A source holds the settings for an
 * id, while a voice is one sound in progress with its own copy of them, so the setters update
 * both. With a device open, SDL's audio thread pulls the mix through callback, and the device lock
 * guards the shared lists. Without one, advance moves the voices along by elapsed time.
 */
#include "platform/audio/audio_mixer.hpp"

#include "platform/audio/mix.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace hb {

// Holds the device lock for a scope; nothing to lock while there is no device.
class AudioMixer::Lock {
  public:
    // The device id is copied, so the destructor unlocks exactly what was locked here. With no
    // device this excludes nobody, and calls must not overlap.
    explicit Lock(const AudioMixer& m) : device_(m.device_) {
        if (device_)
            SDL_LockAudioDevice(device_);
    }
    ~Lock() {
        if (device_)
            SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

AudioMixer::AudioMixer() = default;

// The device holds a raw pointer to this mixer as its callback data, so it has to be closed before
// the members go.
AudioMixer::~AudioMixer() {
    closeDevice();
}

bool AudioMixer::openDevice(std::string& error) {
    if (device_)
        return true;
    // startedAudio_ is set only if the subsystem was started here, so that closing does not shut
    // down audio that other code started.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio: ") + SDL_GetError();
            return false;
        }
        startedAudio_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Rate and channel count may come back different, hence the reading of have below. The sample
    // format may not change, so the callback can rely on floats.
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        if (startedAudio_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            startedAudio_ = false;
        }
        return false;
    }
    // Not playing yet, so the callback cannot run while the format changes.
    sampleRate_ = have.freq;
    channels_ = have.channels;
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::closeDevice() {
    if (device_) {
        // The device goes first, which ends the callbacks, and the subsystem after it.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (startedAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
    }
}

void AudioMixer::callback(void* self, Uint8* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(self);
    // The length is in bytes: 1024 stereo frames arrive as 8192 bytes, which is 2048 floats.
    std::span<float> out(reinterpret_cast<float*>(stream),
                         static_cast<size_t>(length) / sizeof(float));
    // SDL holds the device lock while the callback runs.
    mixer->renderLocked(out);
}

// The caller must already hold the lock; render takes it and the callback has it from SDL.
void AudioMixer::renderLocked(std::span<float> out) {
    renderMix(out, channels_, sampleRate_, voices_, listenerVolume_);
}

void AudioMixer::render(std::span<float> out) {
    Lock lock(*this);
    renderLocked(out);
}

void AudioMixer::advance(double seconds) {
    if (device_ || seconds <= 0.0)
        return;
    pendingFrames_ += seconds * sampleRate_;
    constexpr size_t chunk = 4096;
    while (pendingFrames_ >= 1.0) {
        if (voices_.empty()) {
            // Whole frames of silence are dropped, so that they are not charged to a sound started
            // later.
            pendingFrames_ -= std::floor(pendingFrames_);
            break;
        }
        // Long steps go in pieces: 10000 frames become 4096, 4096 and 1808.
        size_t frames = std::min(chunk, static_cast<size_t>(pendingFrames_));
        // No device plays this sound, so only the voices' positions need to move on.
        skipMix(frames, channels_, sampleRate_, voices_);
        pendingFrames_ -= static_cast<double>(frames);
    }
}

SourceId AudioMixer::createSource() {
    Lock lock(*this);
    SourceId id = nextSource_++;
    sources_.emplace(id, Source{});
    return id;
}

void AudioMixer::destroySource(SourceId id) {
    Lock lock(*this);
    sources_.erase(id);
    // One-shots go too, so no voice is left pointing to an erased source.
    std::erase_if(voices_, [id](const Voice& v) { return v.source == id; });
}

// A source has at most one such voice, because play removes the old one before adding another. The
// pointer leads into voices_, so it is good only under the lock and until the list changes.
Voice* AudioMixer::mainVoice(SourceId id) {
    for (auto& v : voices_)
        if (v.source == id && !v.oneShot)
            return &v;
    return nullptr;
}

const Voice* AudioMixer::mainVoice(SourceId id) const {
    return const_cast<AudioMixer*>(this)->mainVoice(id);
}

void AudioMixer::play(SourceId id, ClipPtr clip, bool loop) {
    Lock lock(*this);
    auto it = sources_.find(id);
    if (it == sources_.end())
        return;
    // Stored before the clip is checked, so a null clip still updates the setting and silences the
    // former main voice. One-shots keep playing.
    it->second.loop = loop;
    std::erase_if(voices_, [id](const Voice& v) { return v.source == id && !v.oneShot; });
    if (!clip)
        return;
    Voice v;
    v.clip = std::move(clip);
    v.volume = it->second.volume;
    v.pitch = it->second.pitch;
    v.loop = loop;
    v.source = id;
    voices_.push_back(std::move(v));
}

// Unlike play, this ends the one-shots as well; the source and its settings remain.
void AudioMixer::stop(SourceId id) {
    Lock lock(*this);
    std::erase_if(voices_, [id](const Voice& v) { return v.source == id; });
}

void AudioMixer::playOneShot(SourceId id, ClipPtr clip, float volumeScale) {
    Lock lock(*this);
    auto it = sources_.find(id);
    if (it == sources_.end() || !clip)
        return;
    Voice v;
    v.clip = std::move(clip);
    v.volume = it->second.volume;
    // Kept apart from volume, so a later setVolume changes the level without losing this sound's
    // own scale.
    v.scale = std::max(volumeScale, 0.0f);
    v.pitch = it->second.pitch;
    v.oneShot = true;
    v.source = id;
    voices_.push_back(std::move(v));
}

void AudioMixer::setVolume(SourceId id, float volume) {
    // A value that is not finite means silence here, whereas setPitch falls back to the normal
    // pitch of 1.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Lock lock(*this);
    auto it = sources_.find(id);
    if (it == sources_.end())
        return;
    it->second.volume = volume;
    for (auto& v : voices_)
        if (v.source == id)
            v.volume = volume;
}

void AudioMixer::setPitch(SourceId id, float pitch) {
    pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 4.0f) : 1.0f;
    Lock lock(*this);
    auto it = sources_.find(id);
    if (it == sources_.end())
        return;
    it->second.pitch = pitch;
    for (auto& v : voices_)
        if (v.source == id)
            v.pitch = pitch;
}

void AudioMixer::setLoop(SourceId id, bool loop) {
    Lock lock(*this);
    auto it = sources_.find(id);
    if (it == sources_.end())
        return;
    it->second.loop = loop;
    // Only the main voice follows; one-shots already playing are left alone.
    if (Voice* v = mainVoice(id))
        v->loop = loop;
}

// One-shots do not count: a source playing nothing else reports false, though voiceCount includes
// them.
bool AudioMixer::isPlaying(SourceId id) const {
    Lock lock(*this);
    return mainVoice(id) != nullptr;
}

size_t AudioMixer::voiceCount() const {
    Lock lock(*this);
    return voices_.size();
}

void AudioMixer::setListenerVolume(float volume) {
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Lock lock(*this);
    // Passed to each mix separately, so the voices' own volumes stay as they were set.
    listenerVolume_ = volume;
}

float AudioMixer::listenerVolume() const {
    Lock lock(*this);
    return listenerVolume_;
}

} // namespace hb
