#include "dsp.hpp"
#include "recipes.hpp"

#include <cmath>

namespace synth {
namespace {

double frac(double x) {
    return x - std::floor(x);
}

// Noise that repeats seamlessly: filtering the buffer twice round the circle leaves
// the filter state at the start equal to the state at the end.
std::vector<float> loopedNoise(size_t n, double cutoff, int rate, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> white(n);
    for (float& x : white)
        x = static_cast<float>(noise.next());
    std::vector<float> twice(white);
    twice.insert(twice.end(), white.begin(), white.end());
    lowPass(twice, cutoff, rate);
    return std::vector<float>(twice.begin() + static_cast<long>(n), twice.end());
}

// A horn note: detuned saw partials with a slow vibrato, warmed by a low-pass.
std::vector<float> hornChord(int rate, double seconds, std::initializer_list<double> freqs) {
    auto out = silence(seconds, rate);
    std::vector<double> phases(freqs.size(), 0.0);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / rate;
        double vibrato = 1.0 + 0.004 * std::sin(twoPi * 5.5 * t);
        double s = 0.0;
        size_t k = 0;
        for (double f : freqs) {
            phases[k] += f * vibrato / rate;
            s += sawAt(phases[k], f, rate);
            ++k;
        }
        out[n] = static_cast<float>(s * ramp(t, seconds, 0.03, 0.12));
    }
    lowPass(out, 2800.0, rate);
    normalise(out, 0.85);
    fadeEnds(out, rate);
    return out;
}

} // namespace

std::vector<float> engineLoop(int rate) {
    // A diesel at idle: 40 firings a second, each a short ring of the block's
    // resonances, every second firing a little stronger, over a low rumble and
    // intake noise. Everything is a whole number of cycles per second, so the
    // one-second buffer loops without a seam; the game bends the pitch with the rpm.
    const double f0 = 40.0;
    auto out = silence(1.0, rate);
    auto hiss = loopedNoise(out.size(), 900.0, rate, 0x5eed1234u);
    const double rumblePhase[6] = {0.0, 1.3, 2.1, 0.4, 2.9, 1.7};
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / rate;
        double ph = frac(t * f0);
        double firing = std::exp(-5.0 * ph) * std::sin(twoPi * ph * 4.0) +
                        0.6 * std::exp(-9.0 * ph) * std::sin(twoPi * ph * 9.0) +
                        0.3 * std::exp(-14.0 * ph) * std::sin(twoPi * ph * 17.0);
        double uneven = 1.0 + 0.25 * std::sin(twoPi * 20.0 * t + 0.5);
        double rumble = 0.0;
        for (int k = 1; k <= 6; ++k)
            rumble += std::sin(twoPi * k * f0 * t + rumblePhase[k - 1]) / std::pow(k, 1.2);
        double breath = hiss[n] * (0.3 + std::exp(-4.0 * ph));
        out[n] = static_cast<float>(0.6 * firing * uneven + 0.3 * rumble + 0.8 * breath);
    }
    normalise(out, 0.8);
    return out;
}

// Four horns for the shop's horn family: air horn, car horn, three-tone horn, and a
// short double beep.
std::vector<float> horn0(int rate) {
    return hornChord(rate, 1.2, {185.0, 233.1});
}
std::vector<float> horn1(int rate) {
    return hornChord(rate, 0.8, {420.0, 500.0});
}
std::vector<float> horn2(int rate) {
    return hornChord(rate, 1.4, {311.1, 370.0, 466.2});
}

std::vector<float> horn3(int rate) {
    auto out = silence(0.7, rate);
    auto blast = hornChord(rate, 0.26, {600.0, 750.0});
    addAt(out, blast, 0.02, rate, 1.0);
    addAt(out, blast, 0.38, rate, 1.0);
    normalise(out, 0.85);
    return out;
}

std::vector<float> reverseBeeper(int rate) {
    // Half a second of 1 kHz, half a second of silence: 500 whole cycles per beep.
    auto out = silence(1.0, rate);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / rate;
        double env = ramp(t, 0.5, 0.006, 0.006);
        out[n] = static_cast<float>(
            env * (std::sin(twoPi * 1000.0 * t) + 0.25 * std::sin(twoPi * 3000.0 * t)));
    }
    normalise(out, 0.7);
    return out;
}

std::vector<float> carAlarm(int rate) {
    // A siren sweeping 700..1400 Hz four times a second. The sweep is rescaled so the
    // loop holds a whole number of cycles and the phase meets itself at the seam.
    auto out = silence(1.0, rate);
    auto sweep = [](double t) {
        double tri = 1.0 - std::fabs(2.0 * frac(t * 4.0) - 1.0);
        return 700.0 + 700.0 * tri;
    };
    double cycles = 0.0;
    for (size_t n = 0; n < out.size(); ++n)
        cycles += sweep(static_cast<double>(n) / rate) / rate;
    double k = std::round(cycles) / cycles;
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        double f = sweep(static_cast<double>(n) / rate) * k;
        out[n] = static_cast<float>(squareAt(phase, f, rate));
        phase += f / rate;
    }
    normalise(out, 0.8);
    return out;
}

} // namespace synth
