#pragma once
#include <memory>
#include <string>
#include <vector>

namespace hb {

// Decoded sound: interleaved float samples in -1..1. Immutable once built, shared by
// every voice that plays it (the audio thread holds references too).
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace hb
