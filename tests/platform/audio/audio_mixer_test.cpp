/*
 * Drives AudioMixer with no device opened, so each case decides how much time passes: advance()
 * moves playback on, and render() mixes samples that show the volumes in force. The clips hold one
 * constant value, which turns the expected output into plain arithmetic. isPlaying() answers for
 * the clip started by play(), while voiceCount() also counts the one-shots.
 */
#include "platform/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hb {
namespace {

// Without a device: the mixer is silent but keeps time with the game.
class NullMixer : public ::testing::Test {
  protected:
    // The clip takes the mixer's own rate and channel count, so no conversion can alter its value.
    // The cast cuts the length to whole frames before multiplying by the channels; at 22050 Hz in
    // stereo, 0.5 s would be 11025 frames or 22050 samples.
    ClipPtr constant(float value, double seconds) {
        auto c = std::make_shared<AudioClip>();
        c->sampleRate = mixer.sampleRate();
        c->channels = mixer.channels();
        c->samples.assign(
            static_cast<size_t>(seconds * c->sampleRate) * static_cast<size_t>(c->channels), value);
        return c;
    }
    // Renders a single frame, one sample per channel, and returns the first. With constant clips
    // that is the sum of each voice's value times its volumes.
    float firstSample() {
        std::vector<float> out(static_cast<size_t>(mixer.channels()));
        mixer.render(out);
        return out[0];
    }
    AudioMixer mixer;
};

TEST_F(NullMixer, NeedsNoDeviceAndPlaysForTheClipsLength) {
    EXPECT_FALSE(mixer.hasDevice());
    SourceId s = mixer.createSource();
    mixer.play(s, constant(0.25f, 0.5), false);
    EXPECT_TRUE(mixer.isPlaying(s));
    mixer.advance(0.4);
    EXPECT_TRUE(mixer.isPlaying(s));
    mixer.advance(0.11);
    EXPECT_FALSE(mixer.isPlaying(s));
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(NullMixer, GameTimeInSmallFramesAddsUp) {
    SourceId s = mixer.createSource();
    mixer.play(s, constant(0.25f, 0.5), false);
    for (int i = 0; i < 29; ++i)
        mixer.advance(1.0 / 60.0);
    EXPECT_TRUE(mixer.isPlaying(s)) << "29 frames are 0.483 s";
    // Two more frames make 31, or 0.517 s. Stopping at 30 would land exactly on the clip's end,
    // where rounding decides the answer.
    mixer.advance(1.0 / 60.0);
    mixer.advance(1.0 / 60.0);
    EXPECT_FALSE(mixer.isPlaying(s));
}

TEST_F(NullMixer, LoopKeepsPlayingUntilStoppedAndStopSilences) {
    SourceId s = mixer.createSource();
    mixer.play(s, constant(0.25f, 0.1), true);
    // One step covers thirty lengths of the 0.1 s clip, so the loop has to wrap many times within
    // a single advance().
    mixer.advance(3.0);
    EXPECT_TRUE(mixer.isPlaying(s));
    EXPECT_FLOAT_EQ(firstSample(), 0.25f);
    mixer.stop(s);
    EXPECT_FALSE(mixer.isPlaying(s));
    EXPECT_EQ(firstSample(), 0.0f);
}

TEST_F(NullMixer, OneShotsOverlapAndDoNotCountAsPlaying) {
    SourceId s = mixer.createSource();
    mixer.playOneShot(s, constant(0.25f, 0.2));
    mixer.playOneShot(s, constant(0.25f, 0.2), 0.5f);
    EXPECT_EQ(mixer.voiceCount(), 2u);
    EXPECT_FALSE(mixer.isPlaying(s));
    // The voices add up, each scaled by its own one-shot volume: 0.25 * 1 + 0.25 * 0.5 = 0.375.
    EXPECT_FLOAT_EQ(firstSample(), 0.375f);

    // A one-shot does not cut the main clip, and play() does not cut one-shots.
    mixer.play(s, constant(0.5f, 1.0), false);
    EXPECT_EQ(mixer.voiceCount(), 3u);
    // Long enough to finish both 0.2 s one-shots but not the 1 s main clip, which is the one voice
    // left.
    mixer.advance(0.3);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_TRUE(mixer.isPlaying(s));

    // stop() silences the one-shots too.
    mixer.playOneShot(s, constant(0.25f, 0.2));
    mixer.stop(s);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(NullMixer, SourceAndListenerVolumesScaleWhatIsPlaying) {
    SourceId s = mixer.createSource();
    mixer.play(s, constant(0.8f, 1.0), true);
    mixer.setVolume(s, 0.5f);
    EXPECT_FLOAT_EQ(firstSample(), 0.4f);
    mixer.setListenerVolume(0.25f);
    // Clip, source and listener volumes multiply: 0.8 * 0.5 * 0.25 = 0.1.
    EXPECT_FLOAT_EQ(firstSample(), 0.1f);
    mixer.setListenerVolume(7.0f);
    EXPECT_FLOAT_EQ(mixer.listenerVolume(), 1.0f);
    // A negative volume counts as silence; used as a plain factor it would give an inverted,
    // audible signal.
    mixer.setVolume(s, -3.0f);
    EXPECT_EQ(firstSample(), 0.0f);

    // A later one-shot takes the source's volume too.
    mixer.setVolume(s, 0.5f);
    mixer.stop(s);
    mixer.playOneShot(s, constant(0.8f, 1.0));
    EXPECT_FLOAT_EQ(firstSample(), 0.4f);
}

TEST_F(NullMixer, PitchShortensPlaybackAndPlayRestarts) {
    SourceId s = mixer.createSource();
    mixer.setPitch(s, 2.0f);
    mixer.play(s, constant(0.25f, 1.0), false);
    mixer.advance(0.55);
    EXPECT_FALSE(mixer.isPlaying(s)) << "twice the speed, half the time";

    mixer.setPitch(s, 1.0f);
    mixer.play(s, constant(0.25f, 1.0), false);
    mixer.advance(0.9);
    mixer.play(s, constant(0.25f, 1.0), false);
    // Together 1.8 s have passed, more than the clip's length, so it still plays only because the
    // second play() went back to the start. The single voice shows that the old one was replaced.
    mixer.advance(0.9);
    EXPECT_TRUE(mixer.isPlaying(s)) << "play() starts the clip over";
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(NullMixer, DestroyedAndUnknownSourcesAreHarmless) {
    SourceId s = mixer.createSource();
    mixer.play(s, constant(0.25f, 1.0), true);
    mixer.destroySource(s);
    EXPECT_FALSE(mixer.isPlaying(s));
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // The id is dead after destroySource(), so neither this nor the calls with the unknown id 999
    // may create a voice.
    mixer.play(s, constant(0.25f, 1.0), true);
    mixer.playOneShot(999, constant(0.25f, 1.0));
    mixer.setVolume(999, 1.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_NE(mixer.createSource(), s) << "ids are not reused";

    SourceId t = mixer.createSource();
    mixer.play(t, nullptr, false);
    EXPECT_FALSE(mixer.isPlaying(t));
}

} // namespace
} // namespace hb
