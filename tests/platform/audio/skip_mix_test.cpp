/*
 * Checks that skipping over audio leaves voices exactly where rendering it would. One test runs
 * renderMix and skipMix side by side on equal lists of voices and compares them after each chunk.
 * The other plays a clip on an AudioMixer without a device and expects it to end at the same frame
 * as a loop that renders everything through renderMix.
 */
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/mix.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace hb {
namespace {

// The samples are 0.1, not zero, but the tests never look at the output: length, rate and channels
// are what count.
ClipPtr silentClip(size_t frames, int rate, int channels = 1) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->channels = channels;
    c->samples.assign(frames * static_cast<size_t>(channels), 0.1f);
    return c;
}

// Positions compared as bits: "close" would hide a drift that later moves an end.
void expectSameVoices(const std::vector<Voice>& mixed, const std::vector<Voice>& skipped,
                      int chunk) {
    ASSERT_EQ(mixed.size(), skipped.size()) << "chunk " << chunk;
    for (size_t i = 0; i < mixed.size(); ++i) {
        ASSERT_EQ(mixed[i].source, skipped[i].source) << "chunk " << chunk;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(mixed[i].position),
                  std::bit_cast<std::uint64_t>(skipped[i].position))
            << "voice " << mixed[i].source << " at chunk " << chunk << ": "
            << mixed[i].position << " vs " << skipped[i].position;
    }
}

// Pitches that step exactly (1, 2, 0.5), that do not (0.7371, 1/3) or barely move, clip rates
// equal to the output's and foreign ones, lengths from one frame to long, looping or not, the
// pitch changed between chunks as a source's lateUpdate does, and chunks of every size.
TEST(SkipMix, LeavesEveryVoiceWhereMixingWouldAndEndsTheSameVoices) {
    constexpr int rate = 22050;
    const float pitches[] = {1.0f, 2.0f, 0.5f, 0.7371f, 1.0f / 3.0f, 3.99f, 4.0f, 0.0f, 1e-7f};
    const int clipRates[] = {rate, rate, rate, 44100, 48000, 11025, 7};
    const size_t lengths[] = {1, 2, 37, 367, 4096, 22050, 300000};

    // The fixed seed repeats the same draws on each run of a build, so a failing chunk can be
    // reproduced.
    std::mt19937 random(1234);
    auto pick = [&](const auto& table) {
        return table[random() % std::size(table)];
    };
    std::vector<Voice> mixed;
    for (SourceId id = 1; id <= 120; ++id) {
        Voice v;
        v.clip = silentClip(pick(lengths), pick(clipRates), 1 + int(random() % 2));
        v.pitch = pick(pitches);
        v.loop = random() % 2 == 0;
        // Only voices that do not loop can be marked as one-shots.
        v.oneShot = !v.loop && random() % 2 == 0;
        v.source = id;
        mixed.push_back(v);
    }
    // Copied before anything is mixed, so both lists start from the same state.
    std::vector<Voice> skipped = mixed;

    std::vector<float> out;
    for (int chunk = 0; chunk < 400 && !mixed.empty(); ++chunk) {
        const size_t frames = 1 + random() % 4096;
        out.resize(frames * 2);
        renderMix(out, 2, rate, mixed, 1.0f);
        skipMix(frames, 2, rate, skipped);
        // Compared before any pitch changes, so a difference belongs to this chunk.
        expectSameVoices(mixed, skipped, chunk);
        // Chunks 3, 10, 17 and so on. Both lists get the same new pitch, and the factor 1.01 moves
        // nonzero pitches off the table's exact steps.
        if (chunk % 7 == 3)
            for (size_t i = 0; i < mixed.size(); ++i)
                if (random() % 3 == 0)
                    mixed[i].pitch = skipped[i].pitch = pick(pitches) * 1.01f;
    }
    EXPECT_LT(mixed.size(), 120u) << "some voices were meant to end on the way";
    EXPECT_GT(mixed.size(), 0u) << "and the looping ones to stay";
}

// The frame at which a clip ended when the silent mixer still rendered every frame.
int endFrameWhenMixed(ClipPtr clip, float pitch, int rate, double dt) {
    std::vector<Voice> voices(1);
    voices[0].clip = std::move(clip);
    voices[0].pitch = pitch;
    // Carries the part of a sample frame left over between game frames: at rate 22050 and dt 1/60
    // a game frame is worth 367.5, so 367 are rendered first and 368 next.
    double pending = 0.0;
    std::vector<float> scratch;
    for (int frame = 1; frame < 100000; ++frame) {
        pending += dt * rate;
        while (pending >= 1.0 && !voices.empty()) {
            // Long steps are rendered in pieces: 5000.5 pending gives 4096, then 904, and 0.5
            // stays.
            const size_t n = std::min<size_t>(4096, static_cast<size_t>(pending));
            scratch.resize(n);
            renderMix(scratch, 1, rate, voices, 1.0f);
            pending -= static_cast<double>(n);
        }
        if (voices.empty())
            return frame;
    }
    // Never ended within the cap; the caller's check for a positive frame catches this.
    return -1;
}

TEST(SkipMix, AHeadlessClipEndsAtTheFrameItEndedWhenMixed) {
    const struct {
        double seconds;
        float pitch;
        double dt;
    } cases[] = {
        {0.5, 1.0f, 1.0 / 60.0},   {0.5, 0.7371f, 1.0 / 60.0}, {1.3, 1.9f, 1.0 / 60.0},
        {2.0, 0.31f, 1.0 / 144.0}, {0.05, 3.3f, 1.0 / 30.0},   {9.7, 1.05f, 0.02},
    };
    for (const auto& c : cases) {
        AudioMixer mixer;
        ASSERT_FALSE(mixer.hasDevice());
        const int rate = mixer.sampleRate();
        // Made at the mixer's own rate, so pitch alone sets the step through the clip.
        ClipPtr clip = silentClip(static_cast<size_t>(c.seconds * rate), rate);
        const int want = endFrameWhenMixed(clip, c.pitch, rate, c.dt);
        ASSERT_GT(want, 0);

        SourceId s = mixer.createSource();
        mixer.setPitch(s, c.pitch);
        mixer.play(s, clip, false);
        int frame = 0;
        while (mixer.isPlaying(s) && frame < 100000) {
            mixer.advance(c.dt);
            // Counted after the advance, so the first game frame is 1, as in endFrameWhenMixed.
            ++frame;
        }
        EXPECT_EQ(frame, want) << c.seconds << " s at pitch " << c.pitch;
    }
}

} // namespace
} // namespace hb
