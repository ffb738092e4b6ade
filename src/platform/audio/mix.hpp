#pragma once
#include "platform/audio/voice.hpp"

#include <cstddef>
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

// What renderMix does to the voices over `frames` output frames, without the sound:
// every position ends bit for bit where mixing would leave it, and the same voices are
// removed. For when nothing listens to the mix.
void skipMix(size_t frames, int channels, int sampleRate, std::vector<Voice>& voices);

} // namespace hb
