#include "platform/audio/mix.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace hb {
namespace {

// Clip frames per output frame. Mixing and skipping must share this expression: the
// positions they reach are compared bit for bit.
double voiceStep(const Voice& v, int sampleRate) {
    return static_cast<double>(v.pitch) * v.clip->sampleRate / sampleRate;
}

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
    const double step = voiceStep(v, sampleRate);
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

// The exponent of the lowest set bit of a finite x > 0: x is an integer multiple of
// 2^result.
int lowestBitExponent(double x) {
    int e = 0;
    const double m = std::frexp(x, &e); // x = m * 2^e, 0.5 <= m < 1
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
    return e - 53 + std::countr_zero(mantissa);
}

// How many single steps from `position` may be taken as one multiplication with the
// same result, up to `wanted`: all of them while the position stays short of `length`,
// provided every partial sum is exact. That holds when position and step are multiples
// of one power of two q and nothing reaches 2^52 q; then no addition rounds, and
// position + k * step is the sum the loop would reach. 0 when that cannot be shown.
size_t exactRun(double position, double step, double length, size_t wanted) {
    if (step == 0.0)
        return wanted; // the position stands still
    if (!(step > 0.0) || !std::isfinite(step) || !(position >= 0.0))
        return 0;
    int q = lowestBitExponent(step);
    if (position > 0.0)
        q = std::min(q, lowestBitExponent(position));
    if (!(length + step < std::ldexp(1.0, 52 + q)))
        return 0;
    // The first k with position + k * step >= length; the estimate is off by at most
    // one either way, and each product compared below is exact.
    const double estimate = std::ceil((length - position) / step);
    size_t k = estimate >= static_cast<double>(wanted) ? wanted : static_cast<size_t>(estimate);
    while (k > 0 && position + static_cast<double>(k - 1) * step >= length)
        --k;
    while (k < wanted && position + static_cast<double>(k) * step < length)
        ++k;
    return k;
}

// mixVoice's walk through the clip without its sound.
bool skipVoice(size_t outFrames, int sampleRate, Voice& v) {
    const AudioClip& clip = *v.clip;
    const size_t frames = clip.frames();
    if (frames == 0 || clip.channels <= 0)
        return false;
    const double step = voiceStep(v, sampleRate);
    const auto length = static_cast<double>(frames);

    size_t left = outFrames;
    while (left > 0) {
        if (v.position >= length) {
            if (!v.loop)
                return false;
            v.position = std::fmod(v.position, length);
        }
        const size_t run = exactRun(v.position, step, length, left);
        if (run == 0) {
            v.position += step;
            --left;
            continue;
        }
        v.position += static_cast<double>(run) * step;
        left -= run;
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

void skipMix(size_t frames, int channels, int sampleRate, std::vector<Voice>& voices) {
    if (channels <= 0 || sampleRate <= 0)
        return;
    std::erase_if(voices, [&](Voice& v) { return !v.clip || !skipVoice(frames, sampleRate, v); });
}

} // namespace hb
