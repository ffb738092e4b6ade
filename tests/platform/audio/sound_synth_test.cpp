// Checks what the build's sound synthesiser wrote into the sound folder.
#include "platform/audio/clip_library.hpp"

#include <SDL_audio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace hb {
namespace {

// One row per sound. Each row is checked for format, length and level; loop decides whether its
// ends must be near zero or its seam must be smooth.
struct Expected {
    const char* name;
    double seconds;
    bool loop;
};

const Expected sounds[] = {
    {"engine_loop", 1.0, true},
    {"horn0", 1.2, false},
    {"horn1", 0.8, false},
    {"horn2", 1.4, false},
    {"horn3", 0.7, false},
    {"reverse_beeper", 1.0, true},
    {"alarm", 1.0, true},
    {"cash", 0.7, false},
    {"success", 1.0, false},
    {"failure", 1.3, false},
    {"countdown_tick", 0.12, false},
    {"box", 0.35, false},
    {"click", 0.04, false},
};

// GoogleTest finds this by argument-dependent lookup and prints the sound's name for a parameter
// instead of its raw bytes.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

struct Pcm {
    SDL_AudioSpec wavFormat{};
    std::vector<std::int16_t> samples;
};

// Reads the file as 16-bit samples whatever its format, so callers check wavFormat. The data is
// copied out because SDL owns the buffer until SDL_FreeWAV; on failure there is nothing to free.
bool load(const std::string& path, Pcm& pcm) {
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &pcm.wavFormat, &data, &length))
        return false;
    // The length is in bytes, two to a sample; an odd last byte is dropped.
    pcm.samples.resize(length / 2);
    std::memcpy(pcm.samples.data(), data, pcm.samples.size() * 2);
    SDL_FreeWAV(data);
    return true;
}

class SynthesisedSound : public ::testing::TestWithParam<Expected> {};

TEST_P(SynthesisedSound, IsAShortMono16BitWavOfItsLength) {
    const Expected& e = GetParam();
    Pcm pcm;
    std::string path = soundDir() + "/" + e.name + ".wav";
    ASSERT_TRUE(load(path, pcm)) << path << ": " << SDL_GetError();
    EXPECT_EQ(pcm.wavFormat.format, AUDIO_S16LSB);
    EXPECT_EQ(pcm.wavFormat.channels, 1);
    EXPECT_TRUE(pcm.wavFormat.freq == 22050 || pcm.wavFormat.freq == 44100) << pcm.wavFormat.freq;
    // With one channel, samples equal frames. The product is rounded because one like 1.2 * 22050
    // may land a hair off 26460.
    EXPECT_EQ(pcm.samples.size(), static_cast<size_t>(std::lround(e.seconds * pcm.wavFormat.freq)));

    int peak = 0;
    for (auto s : pcm.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Together the two limits allow peaks from 8192 to 32766.
    EXPECT_GT(peak, 32767 / 4) << "audible";
    EXPECT_LT(peak, 32767) << "never clipped";

    if (!e.loop) {
        // One-shots start and stop at rest, or they click.
        EXPECT_LT(std::abs(pcm.samples.front()), 400);
        // 400 is a little over 1% of full scale.
        EXPECT_LT(std::abs(pcm.samples.back()), 400);
    }
}

class SynthesisedLoop : public ::testing::TestWithParam<Expected> {};

TEST_P(SynthesisedLoop, RunsOnAcrossItsSeam) {
    const Expected& e = GetParam();
    Pcm pcm;
    ASSERT_TRUE(load(soundDir() + "/" + e.name + ".wav", pcm));
    // Three samples or more give at least two inner steps to measure the seam against.
    ASSERT_GT(pcm.samples.size(), 2u);
    // The step from the last sample back to the first must look like any other step.
    int largestStep = 0;
    for (size_t i = 1; i < pcm.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
    int seam = std::abs(pcm.samples.front() - pcm.samples.back());
    EXPECT_LE(seam, largestStep) << "seam " << seam;
}

// Becomes the last part of the test name, so names in the table must be unique and use only
// letters, digits and underscores.
std::string nameOf(const ::testing::TestParamInfo<Expected>& info) {
    return info.param.name;
}

// Picks the looping rows, so a new loop in the table gets the seam test without further changes.
std::vector<Expected> loops() {
    std::vector<Expected> out;
    std::copy_if(std::begin(sounds), std::end(sounds), std::back_inserter(out),
                 [](const Expected& e) { return e.loop; });
    return out;
}

INSTANTIATE_TEST_SUITE_P(All, SynthesisedSound, ::testing::ValuesIn(sounds), nameOf);
INSTANTIATE_TEST_SUITE_P(All, SynthesisedLoop, ::testing::ValuesIn(loops()), nameOf);

} // namespace
} // namespace hb
