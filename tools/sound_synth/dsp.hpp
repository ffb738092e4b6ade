#pragma once
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr double twoPi = 6.283185307179586;

// A buffer of `seconds` at `rate`, silent.
std::vector<float> silence(double seconds, int rate);

// Band-limited sawtooth / square from their harmonic series, cut below Nyquist so the
// tones do not alias at 22.05 kHz. `phase` is in cycles.
double sawAt(double phase, double frequency, int rate);
double squareAt(double phase, double frequency, int rate);

// Attack / release envelope (linear ramps) over a note of `length` seconds.
double ramp(double t, double length, double attack, double release);

// Deterministic white noise in -1..1, so every build writes the same files.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next();

  private:
    std::uint32_t state_;
};

// In place: one-pole low-pass with the given cut-off.
void lowPass(std::vector<float>& s, double cutoff, int rate);

// Scales so the largest magnitude is `peak`.
void normalise(std::vector<float>& s, double peak);

// Short fades at both ends so a one-shot starts and stops without a click.
void fadeEnds(std::vector<float>& s, int rate, double seconds = 0.004);

// Adds `src` into `dst` starting at `offset` seconds, scaled by `gain`.
void addAt(std::vector<float>& dst, const std::vector<float>& src, double offset, int rate,
           double gain);

} // namespace synth
