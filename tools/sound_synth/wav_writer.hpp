#pragma once
#include <string>
#include <vector>

namespace synth {

// Writes samples in -1..1 as a mono 16-bit PCM WAV file. False on any write error.
bool writeWav16Mono(const std::string& path, const std::vector<float>& samples, int sampleRate);

} // namespace synth
