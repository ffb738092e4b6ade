/*
 * Turns a component's fields and calls into operations on one mixer source. The source is created
 * by the first play or one-shot; until then id_ is 0 and the other methods leave the mixer alone.
 * Volume, pitch and loop are pushed before a sound starts and again in lateUpdate, so field
 * changes also reach voices already playing.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_service.hpp"
#include "platform/engine/engine.hpp"

namespace hb {

void AudioSource::describe(Schema<AudioSource>& s) {
    s.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .handler("play", &AudioSource::play)
        .handler("stop", &AudioSource::stop);
}

AudioService* AudioSource::service() const {
    Engine* e = Engine::current();
    return e ? &e->service<AudioService>() : nullptr;
}

SourceId AudioSource::source() {
    if (id_ == 0)
        if (AudioService* s = service())
            id_ = s->mixer().createSource();
    return id_;
}

void AudioSource::push() {
    AudioService* s = service();
    if (!s || id_ == 0)
        return;
    s->mixer().setVolume(id_, volume);
    s->mixer().setPitch(id_, pitch);
    s->mixer().setLoop(id_, loop);
}

void AudioSource::play() {
    AudioService* s = service();
    if (!s || !isActiveAndEnabled())
        return;
    SourceId id = source();
    push();
    // An empty clip, or one that fails to load, reaches the mixer as null and so ends the current
    // main voice.
    s->mixer().play(id, clip.empty() ? nullptr : s->clip(clip.name), loop);
}

void AudioSource::stop() {
    if (AudioService* s = service(); s && id_ != 0)
        s->mixer().stop(id_);
}

void AudioSource::playOneShot(const SoundClip& sound, float volumeScale) {
    AudioService* s = service();
    if (!s || !isActiveAndEnabled() || sound.empty())
        return;
    SourceId id = source();
    push();
    s->mixer().playOneShot(id, s->clip(sound.name), volumeScale);
}

bool AudioSource::isPlaying() const {
    Engine* e = Engine::current();
    AudioService* s = e ? e->findService<AudioService>() : nullptr;
    return s && id_ != 0 && s->mixer().isPlaying(id_);
}

void AudioSource::onEnable() {
    // play() gets past its own active check here because the component is marked active before
    // onEnable runs.
    if (playOnAwake && !clip.empty())
        play();
}

void AudioSource::onDisable() {
    // stop() has no such check, since the component already counts as inactive at this point.
    stop();
}

void AudioSource::lateUpdate() {
    push();
}

void AudioSource::onDestroy() {
    Engine* e = Engine::current();
    if (AudioService* s = e ? e->findService<AudioService>() : nullptr; s && id_ != 0)
        s->mixer().destroySource(id_);
    // Back to 0, so later calls cannot reach the destroyed source.
    id_ = 0;
}

} // namespace hb
