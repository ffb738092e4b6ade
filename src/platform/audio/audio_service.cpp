/*
 * Connects the clip library and the frame loop to the mixer: clips are requested in the mixer's
 * current format, and the end of each frame passes the elapsed game time on to it.
 */
#include "platform/audio/audio_service.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"

namespace hb {

bool AudioService::openDevice() {
    std::string error;
    if (mixer_.openDevice(error))
        return true;
    logLine("sound: " + error + "; playing silently");
    return false;
}

ClipPtr AudioService::clip(std::string_view name) {
    std::string error;
    ClipPtr c = clips_.get(name, mixer_.sampleRate(), mixer_.channels(), error);
    if (!error.empty())
        logLine(error);
    return c;
}

void AudioService::endFrame() {
    // Without a current engine there is no frame time, so the voices stay where they are.
    if (Engine* e = Engine::current())
        mixer_.advance(e->deltaTime());
}

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

} // namespace hb
