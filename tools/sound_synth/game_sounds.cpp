/*
 * Synthesises the cash, success, failure, countdown, box and click sounds. Each recipe starts from
 * a silent buffer of fixed length, mixes decaying sines, saws or noise into it, then normalises
 * and fades the ends. Levels inside a recipe are therefore only relative to each other. Noise
 * seeds are constants, so a recipe gives the same samples on every run.
 */
#include "dsp.hpp"
#include "recipes.hpp"

#include <cmath>

namespace synth {
namespace {

// A struck bell: inharmonic partials, the higher ones dying faster.
void bell(std::vector<float>& out, double start, double f, int rate, double gain) {
    const double ratio[4] = {1.0, 2.0, 2.76, 5.4};
    const double amp[4] = {1.0, 0.5, 0.35, 0.2};
    // Strikes are added to what is already there and ring to the end of the buffer, so they may
    // overlap.
    for (size_t n = static_cast<size_t>(start * rate); n < out.size(); ++n) {
        double t = static_cast<double>(n) / rate - start;
        double s = 0.0;
        for (int k = 0; k < 4; ++k)
            s += amp[k] * std::exp(-t * (6.0 + 4.0 * k)) * std::sin(twoPi * f * ratio[k] * t);
        out[n] += static_cast<float>(gain * s * std::min(t / 0.002, 1.0));
    }
}

// A plucked note with a few harmonics, ringing on to the end of the buffer.
void note(std::vector<float>& out, double start, double f, int rate, double decay) {
    for (size_t n = static_cast<size_t>(start * rate); n < out.size(); ++n) {
        double t = static_cast<double>(n) / rate - start;
        double s = std::sin(twoPi * f * t) + 0.3 * std::sin(twoPi * 2 * f * t) +
                   0.1 * std::sin(twoPi * 3 * f * t);
        out[n] += static_cast<float>(s * std::exp(-t * decay) * std::min(t / 0.005, 1.0));
    }
}

} // namespace

std::vector<float> cash(int rate) {
    // The till: a drawer click, two bell strikes and a few coins.
    auto out = silence(0.7, rate);
    Noise noise(0xc0ffeeu);
    // The click is 20 ms of noise, about 441 samples at 22050 Hz, falling linearly to nothing.
    for (size_t n = 0; n < static_cast<size_t>(0.02 * rate); ++n)
        out[n] += static_cast<float>(0.5 * noise.next() * (1.0 - n / (0.02 * rate)));
    bell(out, 0.02, 1568.0, rate, 0.8);
    bell(out, 0.14, 2093.0, rate, 1.0);
    const double coins[4][2] = {{0.06, 3520.0}, {0.11, 4186.0}, {0.19, 3951.0}, {0.26, 4699.0}};
    for (const auto& c : coins) {
        for (size_t n = static_cast<size_t>(c[0] * rate); n < out.size(); ++n) {
            double t = static_cast<double>(n) / rate - c[0];
            out[n] += static_cast<float>(0.25 * std::exp(-t * 30.0) * std::sin(twoPi * c[1] * t));
        }
    }
    // The overlapping strikes can add up beyond 1, so the level is set once the mix is complete.
    normalise(out, 0.85);
    fadeEnds(out, rate);
    return out;
}

std::vector<float> success(int rate) {
    // A rising major arpeggio, C E G C.
    auto out = silence(1.0, rate);
    const double freqs[4] = {523.25, 659.25, 783.99, 1046.5};
    // Notes start 0.1 s apart and overlap; the last decays at 3 instead of 5 per second, so it
    // rings longest.
    for (int i = 0; i < 4; ++i)
        note(out, 0.1 * i, freqs[i], rate, i == 3 ? 3.0 : 5.0);
    normalise(out, 0.8);
    fadeEnds(out, rate);
    return out;
}

std::vector<float> failure(int rate) {
    // Falling semitones, the last one held with a sagging vibrato.
    auto out = silence(1.3, rate);
    const double freqs[4] = {392.0, 370.0, 349.2, 329.6};
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / rate;
        // The clamp gives everything from 0.84 s on to the last note, which then lasts 1.3 - 0.84
        // = 0.46 s.
        int i = std::min(static_cast<int>(t / 0.28), 3);
        double start = 0.28 * i;
        double length = i == 3 ? 1.3 - start : 0.28;
        double f = freqs[i] * (i == 3 ? 1.0 + 0.015 * std::sin(twoPi * 6.0 * (t - start)) : 1.0);
        // Summing the phase step by step keeps the wave continuous when the pitch changes;
        // computing f * t would jump at each new note and distort the vibrato.
        phase += f / rate;
        out[n] = static_cast<float>(sawAt(phase, f, rate) * ramp(t - start, length, 0.02, 0.06));
    }
    // Filtering lowers the peak, so it has to come before normalise.
    lowPass(out, 1200.0, rate);
    normalise(out, 0.8);
    fadeEnds(out, rate);
    return out;
}

std::vector<float> countdownTick(int rate) {
    auto out = silence(0.12, rate);
    Noise noise(0x7157u);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / rate;
        double s = std::exp(-t * 40.0) * std::sin(twoPi * 1760.0 * t) +
                   0.4 * std::exp(-t * 60.0) * std::sin(twoPi * 3520.0 * t) +
                   0.3 * noise.next() * std::exp(-t * 900.0);
        out[n] = static_cast<float>(s);
    }
    normalise(out, 0.8);
    fadeEnds(out, rate, 0.002);
    return out;
}

std::vector<float> box(int rate) {
    // A crate landing: a falling low thump over a short scuff of noise.
    auto out = silence(0.35, rate);
    Noise noise(0xb0c5u);
    // The scuff has its own buffer so that the low-pass dulls the noise without touching the
    // thump.
    std::vector<float> scuff(out.size());
    for (size_t n = 0; n < scuff.size(); ++n)
        scuff[n] =
            static_cast<float>(noise.next() * std::exp(-static_cast<double>(n) / rate * 40.0));
    lowPass(scuff, 600.0, rate);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / rate;
        // The pitch drops from 110 Hz towards 45 Hz; after 0.1 s it is near 65 Hz.
        double f = 45.0 + 65.0 * std::exp(-t * 12.0);
        phase += f / rate;
        out[n] = static_cast<float>(std::exp(-t * 9.0) * std::sin(twoPi * phase) + 1.5 * scuff[n]);
    }
    normalise(out, 0.9);
    fadeEnds(out, rate, 0.002);
    return out;
}

std::vector<float> click(int rate) {
    auto out = silence(0.04, rate);
    Noise noise(0xc11cu);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / rate;
        out[n] = static_cast<float>(std::exp(-t * 120.0) * std::sin(twoPi * 2200.0 * t) +
                                    0.3 * noise.next() * std::exp(-t * 300.0));
    }
    normalise(out, 0.7);
    // The fade is 1 ms, 22 samples, because the default of 4 ms would swallow much of the attack
    // in a 40 ms sound.
    fadeEnds(out, rate, 0.001);
    return out;
}

} // namespace synth
