#pragma once
#include "platform/audio/audio_clip.hpp"

#include <span>
#include <string>

namespace hb {

// Decodes a WAV file (any format SDL reads) and converts it to float samples at the
// given rate and channel count, ready for the mixer. Returns null and sets `error` to
// one readable line on a missing or damaged file.
ClipPtr loadWavFile(const std::string& path, const std::string& name, int sampleRate, int channels,
                    std::string& error);
ClipPtr loadWavMemory(std::span<const unsigned char> bytes, const std::string& name, int sampleRate,
                      int channels, std::string& error);

} // namespace hb
