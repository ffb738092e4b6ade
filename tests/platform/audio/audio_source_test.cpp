/*
 * Runs AudioSource components inside a real Engine: a scene is written to a file, the engine
 * builds its objects from it, and running frames moves game and sound on together. The cases then
 * change a component or its object and check the outcome on the component, through isPlaying(), or
 * in the mixer behind it, through its voice count or rendered samples. Changes to volume and loop
 * are checked after frames have run, while play(), stop() and enabling are checked at once.
 */
#include <unistd.h>
#include "platform/audio/audio_service.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace hb {
namespace {

// Scenes with audio sources, written where the test can reach them; headless, so the
// mixer is silent and follows game time.
class AudioSourceTest : public ::testing::Test {
  protected:
    // The scene loader needs the type registered before a file can name "AudioSource". This runs
    // before every case on the one shared registry, so registering again must stay harmless.
    void SetUp() override { registerAudioTypes(TypeRegistry::instance()); }

    bool loadScene(const std::string& objects, std::string& error) {
        // One file per process: CTest runs the cases of this binary side by side.
        auto file = std::filesystem::path(testing::TempDir()) /
                    ("hb_audio_scene_" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the engine reads it on the next line.
        std::ofstream(file) << R"({"objects": [)" << objects << "]}";
        return engine.loadSceneFile(file, "sounds", &error);
    }
    // For scenes expected to load. A failed assertion leaves only this helper, so the calling test
    // still goes on; cases that expect a failure use loadScene() and check its error.
    void load(const std::string& objects) {
        std::string error;
        ASSERT_TRUE(loadScene(objects, error)) << error;
    }
    // Needs a loaded scene with a top-level object of this name, since the lookup result is used
    // straight away.
    AudioSource* source(const char* name) {
        return engine.scene()->findByPath(std::string("/") + name)->getComponent<AudioSource>();
    }
    AudioMixer& mixer() { return engine.service<AudioService>().mixer(); }
    // Takes the peak over 512 frames because a real sound crosses zero, and a single sample could
    // be silent by chance. The absolute value counts negative swings too.
    float loudness() {
        std::vector<float> out(512 * static_cast<size_t>(mixer().channels()));
        mixer().render(out);
        float peak = 0.0f;
        for (float s : out)
            peak = std::max(peak, std::abs(s));
        return peak;
    }
    // Adding 0.5 rounds to the nearest frame. A product that came out just under a whole number,
    // as may happen with seconds(1.0 / 60.0), would otherwise lose a frame when cut to int.
    void seconds(double s) { engine.runFrames(static_cast<int>(s * 60.0 + 0.5), 1.0 / 60.0); }

    Engine engine;
};

TEST_F(AudioSourceTest, PlayOnAwakeLoopsAndOneShotClipsEndWithGameTime) {
    load(
        R"({"name": "Engine", "components": [{"type": "AudioSource", "clip": "engine_loop", "loop": true}]},
            {"name": "Tick", "components": [{"type": "AudioSource", "clip": "countdown_tick"}]},
            {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "cash", "playOnAwake": false}]})");
    EXPECT_TRUE(source("Engine")->isPlaying());
    EXPECT_TRUE(source("Tick")->isPlaying());
    // The other two sources leave playOnAwake out and play, so it is on by default and has to be
    // switched off explicitly.
    EXPECT_FALSE(source("Quiet")->isPlaying());
    seconds(0.2);
    EXPECT_FALSE(source("Tick")->isPlaying()) << "the tick lasts 0.12 s";
    seconds(3.0);
    EXPECT_TRUE(source("Engine")->isPlaying());
    source("Quiet")->play();
    EXPECT_TRUE(source("Quiet")->isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachThePlayingSound) {
    load(
        R"({"name": "Engine", "components": [{"type": "AudioSource", "clip": "engine_loop", "loop": true}]})");
    AudioSource* s = source("Engine");
    EXPECT_GT(loudness(), 0.05f);
    s->volume = 0.0f;
    // volume and loop are plain fields, so setting them alone tells the mixer nothing; a frame has
    // to run to carry the new value to the voice.
    seconds(1.0 / 60.0);
    EXPECT_EQ(loudness(), 0.0f);
    s->volume = 1.0f;
    s->loop = false;
    // 1.5 s is longer than the clip, so it must have ended wherever in the loop it was when the
    // field changed.
    seconds(1.5);
    EXPECT_FALSE(s->isPlaying()) << "no longer looping: ends within its one second";
}

TEST_F(AudioSourceTest, DisablingHidingAndDestroyingSilence) {
    load(
        R"({"name": "Car", "components": [{"type": "AudioSource", "clip": "alarm", "loop": true}]})");
    AudioSource* s = source("Car");
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_FALSE(s->isPlaying()) << "a disabled source stays silent";
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake plays again on enable";

    s->gameObject().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().setActive(true);
    EXPECT_TRUE(s->isPlaying());

    // The destroy has taken effect once the next frame has run. The check asks the mixer, not s,
    // because the component is gone by then.
    s->gameObject().destroy();
    seconds(1.0 / 60.0);
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopSilencesThem) {
    load(R"({"name": "Wallet", "components": [{"type": "AudioSource"}]})");
    AudioSource* s = source("Wallet");
    s->playOneShot(SoundClip("cash"));
    s->playOneShot(SoundClip("click"));
    // An empty clip starts nothing, which is why three calls leave two voices.
    s->playOneShot(SoundClip());
    EXPECT_EQ(mixer().voiceCount(), 2u);
    EXPECT_FALSE(s->isPlaying());
    seconds(0.1);
    EXPECT_EQ(mixer().voiceCount(), 1u) << "the click is over, the till still rings";
    s->stop();
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, AddedAtRunTimeItWaitsForAClip) {
    load(R"({"name": "Manager"})");
    // A source added in code has no clip yet, so there is nothing to play on awake. It stays
    // silent until a clip is set and play() is called.
    auto* as = engine.scene()->findByName("Manager")->addComponent<AudioSource>();
    ASSERT_TRUE(as);
    as->spatialBlend = 0.0f;
    EXPECT_FALSE(as->isPlaying());
    as->clip = SoundClip("failure");
    as->play();
    EXPECT_TRUE(as->isPlaying());
    as->clip = SoundClip("success");
    as->play();
    EXPECT_EQ(mixer().voiceCount(), 1u) << "play replaces what play started";
}

TEST_F(AudioSourceTest, SceneLoadSilencesTheOldScene) {
    load(
        R"({"name": "Engine", "components": [{"type": "AudioSource", "clip": "engine_loop", "loop": true}]})");
    EXPECT_EQ(mixer().voiceCount(), 1u);
    // The same engine and mixer live on across loads. The old scene's loop would never end by
    // itself, so replacing the scene has to remove its voice.
    load(R"({"name": "Nothing"})");
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, BadClipNamesFailTheSceneLoad) {
    struct Case {
        const char* clip;
        const char* message;
    };
    // An empty message is found in any text, so the case with 12, which is not a string, only
    // requires the load to fail.
    for (Case c : {Case{"\"nope\"", "no sound named 'nope'"},
                   Case{"\"../../etc/passwd\"", "is not a sound name"}, Case{"12", ""}}) {
        std::string error;
        EXPECT_FALSE(loadScene(
            std::string(R"({"name": "S", "components": [{"type": "AudioSource", "clip": )") +
                c.clip + "}]}",
            error))
            << c.clip;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // null is the accepted way to say that a source has no clip, unlike a wrong name or type.
    EXPECT_TRUE(
        loadScene(R"({"name": "S", "components": [{"type": "AudioSource", "clip": null}]})", error))
        << error;
}

TEST_F(AudioSourceTest, ConsoleCanSetClipsAndCallPlay) {
    load(R"({"name": "Horn", "components": [{"type": "AudioSource", "playOnAwake": false}]})");
    std::istringstream script("set /Horn AudioSource.clip horn2\n"
                              "call /Horn AudioSource.play\n"
                              "get /Horn AudioSource.clip\n"
                              "set /Horn AudioSource.clip ../horn\n");
    std::ostringstream out, err;
    EXPECT_EQ(engine.console().runScript(script, out, err), 2);
    EXPECT_EQ(out.str(), "horn2\n");
    // The last command is refused because "../horn" is not a sound name, and the error gives its
    // line in the script. The commands before it keep their effect, so the horn plays.
    EXPECT_NE(err.str().find("line 4"), std::string::npos) << err.str();
    EXPECT_TRUE(source("Horn")->isPlaying());
}

TEST_F(AudioSourceTest, MissingSoundFileIsLoggedOnceAndPlaysNothing) {
    load(R"({"name": "S", "components": [{"type": "AudioSource", "playOnAwake": false}]})");
    AudioSource* s = source("S");
    // A missing sound set from code does not stop the game, unlike a bad name in a scene file: the
    // source stays silent. Two play() calls must leave just one line about it in the log.
    s->clip = SoundClip("not_built");
    s->play();
    s->play();
    EXPECT_FALSE(s->isPlaying());
    auto lines = engine.log().takeNew();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("not_built") != std::string::npos; }),
              1);
}

} // namespace
} // namespace hb
