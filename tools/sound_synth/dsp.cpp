/*
 * Building blocks that the sound recipes chain over mono float buffers. Oscillators, envelope and
 * noise give one value per call, while the other functions rework a whole buffer in place. Phase
 * is kept by the caller, and only Noise carries state between calls.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

std::vector<float> silence(double seconds, int rate) {
    return std::vector<float>(static_cast<size_t>(std::lround(seconds * rate)), 0.0f);
}

// The frequency must be above zero or the loop has no end. At 22050 Hz the limit is 9922.5 Hz, so
// a 392 Hz tone gets 25 harmonics.
double sawAt(double phase, double frequency, int rate) {
    double sum = 0.0;
    for (int k = 1; k * frequency < rate * 0.45; ++k)
        sum += std::sin(twoPi * k * phase) / k;
    return sum * (2.0 / 3.14159265358979);
}

double squareAt(double phase, double frequency, int rate) {
    double sum = 0.0;
    for (int k = 1; k * frequency < rate * 0.45; k += 2)
        sum += std::sin(twoPi * k * phase) / k;
    return sum * (4.0 / 3.14159265358979);
}

double ramp(double t, double length, double attack, double release) {
    if (t < 0.0 || t > length)
        return 0.0;
    double a = attack > 0.0 ? std::min(t / attack, 1.0) : 1.0;
    double r = release > 0.0 ? std::min((length - t) / release, 1.0) : 1.0;
    return a * r;
}

// The seed must not be zero, because xorshift never leaves that state.
double Noise::next() {
    // xorshift32: tiny, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
}

void lowPass(std::vector<float>& s, double cutoff, int rate) {
    double a = 1.0 - std::exp(-twoPi * cutoff / rate);
    double y = 0.0;
    for (float& x : s) {
        y += a * (x - y);
        x = static_cast<float>(y);
    }
}

void normalise(std::vector<float>& s, double peak) {
    float top = 0.0f;
    for (float x : s)
        top = std::max(top, std::fabs(x));
    // Silence has no peak to divide by.
    if (top <= 0.0f)
        return;
    auto k = static_cast<float>(peak / top);
    for (float& x : s)
        x *= k;
}

void fadeEnds(std::vector<float>& s, int rate, double seconds) {
    // Capping at half the buffer keeps the two fades from overlapping.
    auto n = std::min(s.size() / 2, static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        auto g = static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

void addAt(std::vector<float>& dst, const std::vector<float>& src, double offset, int rate,
           double gain) {
    auto start = static_cast<size_t>(std::lround(offset * rate));
    for (size_t i = 0; i < src.size() && start + i < dst.size(); ++i)
        dst[start + i] += static_cast<float>(src[i] * gain);
}

} // namespace synth
