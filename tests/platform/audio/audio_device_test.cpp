#include "platform/audio/audio_mixer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace hb {
namespace {

// The real device path on SDL's dummy driver: its callback runs on SDL's audio thread
// while this thread keeps changing the voices, which the sanitizer builds watch.
TEST(AudioDevice, GameThreadAndCallbackShareTheVoicesSafely) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    std::string error;
    if (!mixer.openDevice(error))
        GTEST_SKIP() << error;
    ASSERT_TRUE(mixer.hasDevice());
    EXPECT_GT(mixer.sampleRate(), 0);

    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = mixer.sampleRate();
    clip->channels = 1;
    clip->samples.assign(64, 0.2f);

    SourceId loop = mixer.createSource();
    SourceId shots = mixer.createSource();
    mixer.play(loop, clip, true);
    Uint32 until = SDL_GetTicks() + 150;
    int round = 0;
    while (SDL_GetTicks() < until) {
        mixer.setVolume(loop, (round % 10) / 10.0f);
        mixer.setPitch(loop, 0.5f + (round % 4) * 0.5f);
        mixer.playOneShot(shots, clip);
        if (round % 50 == 0)
            mixer.stop(shots);
        ++round;
        SDL_Delay(1);
    }
    EXPECT_TRUE(mixer.isPlaying(loop)) << "a loop outlives any number of callbacks";
    mixer.stop(loop);
    EXPECT_FALSE(mixer.isPlaying(loop));
    mixer.closeDevice();
    EXPECT_FALSE(mixer.hasDevice());
}

} // namespace
} // namespace hb
