#pragma once
#include "platform/audio/voice.hpp"

#include <span>
#include <vector>

namespace hb {

// Renders the next out.size() / channels frames of every voice into `out`
// (interleaved, `channels` per frame, at `sampleRate`): the sum of each voice times its
// volume, scale and `master`, clamped to -1..1. `out` is overwritten, not added to.
// Voices advance by pitch × clip rate / output rate frames per output frame, with
// linear interpolation; looping voices wrap, the others are removed once they have
// played their last frame. Mono clips feed every output channel.
void renderMix(std::span<float> out, int channels, int sampleRate, std::vector<Voice>& voices,
               float master);

} // namespace hb
