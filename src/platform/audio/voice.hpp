#pragma once
#include "platform/audio/audio_clip.hpp"

#include <cstdint>

namespace hb {

using SourceId = std::uint32_t;

// One clip being played. A source has at most one main voice (play/stop) and any
// number of one-shot voices that overlap it.
struct Voice {
    ClipPtr clip;
    double position = 0.0; // in clip frames; fractional when the pitch is not 1
    float volume = 1.0f;   // the source's volume
    float scale = 1.0f;    // a one-shot's own volume factor
    float pitch = 1.0f;    // playback speed: 2 is an octave up and twice as short
    bool loop = false;
    bool oneShot = false;
    SourceId source = 0;
};

} // namespace hb
