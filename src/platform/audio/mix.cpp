#include "platform/audio/mix.hpp"

#include <algorithm>
#include <cmath>

namespace hb {
namespace {

// The clip's sample for output channel c: mono feeds every channel, several channels
// fold into a mono output as their average, otherwise channel to channel.
float frameSample(const float* frame, int clipChannels, int c, int channels) {
    if (clipChannels == 1)
        return frame[0];
    if (channels == 1) {
        float sum = 0.0f;
        for (int k = 0; k < clipChannels; ++k)
            sum += frame[k];
        return sum / static_cast<float>(clipChannels);
    }
    return frame[std::min(c, clipChannels - 1)];
}

// Adds one voice; returns false once a non-looping voice has run out.
bool mixVoice(std::span<float> out, int channels, int sampleRate, Voice& v, float master) {
    const AudioClip& clip = *v.clip;
    const size_t frames = clip.frames();
    const int cc = clip.channels;
    if (frames == 0 || cc <= 0)
        return false;
    const double step = static_cast<double>(v.pitch) * clip.sampleRate / sampleRate;
    const float gain = v.volume * v.scale * master;
    const size_t outFrames = out.size() / static_cast<size_t>(channels);
    const auto length = static_cast<double>(frames);

    for (size_t f = 0; f < outFrames; ++f) {
        if (v.position >= length) {
            if (!v.loop)
                return false;
            v.position = std::fmod(v.position, length);
        }
        const auto i = static_cast<size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i));
        const size_t next = i + 1 < frames ? i + 1 : (v.loop ? 0 : i);
        const float* a = &clip.samples[i * static_cast<size_t>(cc)];
        const float* b = &clip.samples[next * static_cast<size_t>(cc)];
        for (int c = 0; c < channels; ++c) {
            const float sa = frameSample(a, cc, c, channels);
            const float sb = frameSample(b, cc, c, channels);
            out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] +=
                (sa + (sb - sa) * frac) * gain;
        }
        v.position += step;
    }
    return v.loop || v.position < length;
}

} // namespace

void renderMix(std::span<float> out, int channels, int sampleRate, std::vector<Voice>& voices,
               float master) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channels <= 0 || sampleRate <= 0)
        return;
    std::erase_if(voices, [&](Voice& v) {
        return !v.clip || !mixVoice(out, channels, sampleRate, v, master);
    });
    for (float& s : out)
        s = std::clamp(s, -1.0f, 1.0f);
}

} // namespace hb
