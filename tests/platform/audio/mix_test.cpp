/*
 * Checks renderMix on clips of a few samples, so the expected output can be worked out by hand.
 * Voices built on in-memory clips are rendered into a buffer that is compared sample by sample,
 * and some tests also check which voices remain. Clip and output rates both default to 100, so at
 * pitch 1 an output frame moves a voice by one clip frame.
 */
#include "platform/audio/mix.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hb {
namespace {

ClipPtr clipOf(std::vector<float> samples, int channels = 1, int rate = 100) {
    auto c = std::make_shared<AudioClip>();
    c->name = "test";
    c->sampleRate = rate;
    c->channels = channels;
    c->samples = std::move(samples);
    return c;
}

Voice voiceOf(ClipPtr clip, bool loop = false, float volume = 1.0f) {
    Voice v;
    v.clip = std::move(clip);
    v.loop = loop;
    v.volume = volume;
    return v;
}

// The voices come by reference: positions carry over to the next call, and voices that end vanish
// from the caller's list.
std::vector<float> render(std::vector<Voice>& voices, size_t frames, int channels = 1,
                          float master = 1.0f, int rate = 100) {
    std::vector<float> out(frames * static_cast<size_t>(channels), 123.0f); // garbage in
    renderMix(out, channels, rate, voices, master);
    return out;
}

void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-6f) << "sample " << i;
}

TEST(Mix, OverlappingVoicesSumAndTheSumIsClamped) {
    std::vector<Voice> voices = {voiceOf(clipOf({0.4f, 0.7f, -0.6f})),
                                 voiceOf(clipOf({0.5f, 0.6f, -0.6f, 0.25f}))};
    // 0.7 + 0.6 = 1.3 is held at 1 and -0.6 - 0.6 = -1.2 at -1; past its third frame the shorter
    // clip adds nothing.
    expectSamples(render(voices, 5), {0.9f, 1.0f, -1.0f, 0.25f, 0.0f});
}

TEST(Mix, LoopWrapsAndAOneShotEndsAndIsRemoved) {
    std::vector<Voice> voices = {voiceOf(clipOf({0.1f, 0.2f, 0.3f}), true)};
    expectSamples(render(voices, 7), {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f});
    // Seven frames end one into the third pass, so this call goes on at 0.2.
    expectSamples(render(voices, 3), {0.2f, 0.3f, 0.1f});
    ASSERT_EQ(voices.size(), 1u) << "a loop never runs out";

    std::vector<Voice> once = {voiceOf(clipOf({0.5f, 0.5f}))};
    expectSamples(render(once, 4), {0.5f, 0.5f, 0.0f, 0.0f});
    EXPECT_TRUE(once.empty());
}

TEST(Mix, VoiceAndMasterVolumesScale) {
    std::vector<Voice> voices = {voiceOf(clipOf({0.8f, -0.4f}), false, 0.5f)};
    // 0.8 * 0.5 * 0.5 = 0.2: the two volumes multiply.
    expectSamples(render(voices, 2, 1, 0.5f), {0.2f, -0.1f});

    std::vector<Voice> silent = {voiceOf(clipOf({0.8f}), true, 1.0f)};
    expectSamples(render(silent, 2, 1, 0.0f), {0.0f, 0.0f});
}

TEST(Mix, NoVoicesIsSilence) {
    std::vector<Voice> none;
    expectSamples(render(none, 3, 2), {0, 0, 0, 0, 0, 0});
}

TEST(Mix, PitchChangesSpeedWithInterpolation) {
    std::vector<Voice> fast = {voiceOf(clipOf({0.0f, 0.2f, 0.4f, 0.6f}))};
    fast[0].pitch = 2.0f;
    // Reads clip frames 0 and 2; the next position, 4, is past the end.
    expectSamples(render(fast, 3), {0.0f, 0.4f, 0.0f});
    EXPECT_TRUE(fast.empty());

    std::vector<Voice> slow = {voiceOf(clipOf({0.0f, 0.2f}))};
    slow[0].pitch = 0.5f;
    // Positions 0, 0.5, 1 and 1.5: the last has no following frame to blend with, so 0.2 is held.
    expectSamples(render(slow, 4), {0.0f, 0.1f, 0.2f, 0.2f});

    // A clip at half the output rate plays at its own speed.
    std::vector<Voice> lowRate = {voiceOf(clipOf({0.0f, 0.2f}, 1, 50))};
    expectSamples(render(lowRate, 4), {0.0f, 0.1f, 0.2f, 0.2f});
}

TEST(Mix, ChannelLayouts) {
    // Mono into stereo: both sides.
    std::vector<Voice> mono = {voiceOf(clipOf({0.3f, -0.2f}))};
    expectSamples(render(mono, 2, 2), {0.3f, 0.3f, -0.2f, -0.2f});
    // Stereo into stereo: side by side.
    std::vector<Voice> stereo = {voiceOf(clipOf({0.1f, 0.5f, 0.2f, 0.6f}, 2))};
    expectSamples(render(stereo, 2, 2), {0.1f, 0.5f, 0.2f, 0.6f});
    // Stereo into mono: the average.
    std::vector<Voice> folded = {voiceOf(clipOf({0.1f, 0.5f}, 2))};
    expectSamples(render(folded, 1, 1), {0.3f});
}

TEST(Mix, BrokenVoicesAreDroppedWithoutReadingAnything) {
    // The third voice is playable but one frame long, so it ends too and leaves the list empty.
    std::vector<Voice> voices = {voiceOf(nullptr), voiceOf(clipOf({})), voiceOf(clipOf({0.5f}))};
    expectSamples(render(voices, 1), {0.5f});
    EXPECT_TRUE(voices.empty());
}

} // namespace
} // namespace hb
