/*
 * Checks the way from WAV bytes to a playable clip: loadWavMemory() converts them to float samples
 * in the rate and channel count asked for, and ClipLibrary finds sounds by name and keeps what it
 * has loaded. wav16() builds the input, so the expected samples are known, and one case writes
 * those bytes to a temporary folder for the library to find. A failure returns an empty clip with
 * the reason in error, except that a repeated miss of the same name adds no text.
 */
#include <unistd.h>
#include "platform/audio/clip_library.hpp"
#include "platform/audio/wav_loader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace hb {
namespace {

// A minimal 16-bit PCM WAV in memory.
std::vector<unsigned char> wav16(const std::vector<std::int16_t>& samples, int rate, int channels) {
    std::vector<unsigned char> b;
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(t[i]));
    };
    auto data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size counts everything after itself: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data chunk's header (8) make 36, plus the samples.
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    // The 16 bytes of the fmt body follow: format 1 for PCM, channels, rate, bytes per second,
    // bytes per frame and bits per sample.
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    for (auto s : samples)
        put(static_cast<std::uint16_t>(s), 2);
    return b;
}

TEST(WavLoader, ConvertsToFloatInTheMixersLayout) {
    auto bytes = wav16({16384, -16384, 0, 32767}, 22050, 1);
    std::string error;
    ClipPtr clip = loadWavMemory(bytes, "t", 22050, 2, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    ASSERT_EQ(clip->frames(), 4u);
    // 16384 / 32768 = 0.5. The mono input is copied to both channels, so samples 0 and 1 are the
    // first frame and sample 2 opens the second.
    EXPECT_NEAR(clip->samples[0], 0.5f, 1e-3f);
    EXPECT_NEAR(clip->samples[1], 0.5f, 1e-3f);
    EXPECT_NEAR(clip->samples[2], -0.5f, 1e-3f);

    // 2205 frames at 22050 Hz last 0.1 s. Doubling the rate must change the number of frames and
    // not the duration; the tolerance leaves room for the resampler's edges.
    ClipPtr resampled =
        loadWavMemory(wav16(std::vector<std::int16_t>(2205, 1000), 22050, 1), "r", 44100, 1, error);
    ASSERT_TRUE(resampled) << error;
    EXPECT_NEAR(resampled->seconds(), 0.1, 0.005);
}

TEST(WavLoader, DamagedDataIsAClearErrorNotACrash) {
    std::string error;
    auto bytes = wav16({1, 2, 3}, 22050, 1);
    // In turn: nothing at all, a bare tag, a header cut off just before the fmt body, and 200
    // bytes with no valid header.
    const std::vector<std::vector<unsigned char>> damaged = {
        {},
        {'R', 'I', 'F', 'F'},
        std::vector<unsigned char>(bytes.begin(), bytes.begin() + 20),
        std::vector<unsigned char>(200, 0xff),
    };
    for (const auto& d : damaged) {
        error.clear();
        EXPECT_FALSE(loadWavMemory(d, "bad", 22050, 1, error)) << d.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(ClipLibrary, NamesCannotReachOutsideTheSoundFolder) {
    for (const char* bad : {"", "../secret", "a/b", "x.wav", "dot.", "with space", "~home"}) {
        EXPECT_FALSE(isValidClipName(bad)) << bad;
    }
    EXPECT_TRUE(isValidClipName("horn_0-b"));

    ClipLibrary lib;
    std::string error;
    // get() applies the name check itself, so callers need not call isValidClipName() first.
    EXPECT_FALSE(lib.get("../click", 22050, 1, error));
    EXPECT_NE(error.find("not allowed"), std::string::npos) << error;
}

TEST(ClipLibrary, LoadsOnceAndReportsAMissingClipOnce) {
    // The process id keeps test processes running side by side out of each other's folder.
    auto dir = std::filesystem::path(testing::TempDir()) / ("hb_clip_library_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto bytes = wav16({100, 200, 300}, 22050, 1);
    std::ofstream(dir / "beep.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    ClipLibrary lib(dir.string());
    std::string error;
    ClipPtr a = lib.get("beep", 22050, 1, error);
    ASSERT_TRUE(a) << error;
    // Compares pointers: the same format must return the very same clip, not an equal copy.
    EXPECT_EQ(lib.get("beep", 22050, 1, error), a) << "cached";
    ClipPtr stereo = lib.get("beep", 44100, 2, error);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2) << "reloaded for a new mixer format";

    EXPECT_FALSE(lib.get("nothing", 22050, 1, error));
    EXPECT_NE(error.find("nothing"), std::string::npos) << error;
    // Cleared so that an empty error afterwards proves the second miss wrote nothing. Callers must
    // therefore test the returned clip, not the text.
    error.clear();
    EXPECT_FALSE(lib.get("nothing", 22050, 1, error));
    EXPECT_TRUE(error.empty()) << "said once";
    std::filesystem::remove_all(dir);
}

TEST(ClipLibrary, FindsTheBuiltSounds) {
    // With no folder given, the library uses its default one, so the sounds have to be built
    // before this case runs.
    ClipLibrary lib;
    std::string error;
    ClipPtr clip = lib.get("click", 22050, 1, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GT(clip->frames(), 0u);
}

} // namespace
} // namespace hb
