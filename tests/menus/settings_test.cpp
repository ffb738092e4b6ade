// The settings menu, what SettingsLoader applies at scene start, the sound panel and
// "delete all data".
#include "core/prefs_keys.hpp"
#include "menu_fixture.hpp"
#include "menus/Settings.hpp"
#include "menus/ayar.hpp"
#include "menus/menu_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/screen_effects.hpp"

namespace hb::test {
namespace {

// The helpers look objects up by path in the scene now loaded, so a case calls load() before using
// any of them, and again after changing prefs that only a scene start applies.
class SettingsTest : public MenuTest {
  protected:
    // A failed ASSERT_TRUE returns from this helper only; the calling test goes on to its own
    // checks. The frame lets the click take effect before they run.
    void clickToggle(const std::string& path) {
        ASSERT_TRUE(at<Toggle>(path)->click());
        frames(1);
    }
    bool shafts() { return at<LightShafts>("/MainCamera")->enabled(); }
    bool bloom() { return at<Bloom>("/MainCamera")->enabled(); }
    bool ambientPlaying() { return at<AudioSource>("/Ambient")->isPlaying(); }
    RenderSystem& render() { return engine.service<RenderSystem>(); }
};

struct FlagCase {
    const char* toggle;
    const char* key;
    // Picks the branch in effectOn(); a number other than 0 or 1 falls through to bloom.
    int effect; // 0 ambient sound, 1 light shafts, 2 bloom
};
class SettingsFlagTest : public SettingsTest, public ::testing::WithParamInterface<FlagCase> {
  protected:
    bool effectOn() {
        switch (GetParam().effect) {
        case 0: return ambientPlaying();
        case 1: return shafts();
        default: return bloom();
        }
    }
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of FlagCase. Failure
// messages then name the toggle instead of dumping the struct's bytes.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.toggle; }

TEST_P(SettingsFlagTest, StoredAsThreeOrZeroAndTakesEffectAtOnce) {
    const FlagCase& c = GetParam();
    load("settings_menu");
    const std::string path = std::string("/Menu/") + c.toggle;
    // Clicking flips the toggle, so the case has to begin with it off: the first click then means
    // on (3 stored) and the second off (0 stored).
    ASSERT_FALSE(at<Toggle>(path)->isOn);
    clickToggle(path);
    EXPECT_EQ(readInt(c.key), 3);
    EXPECT_TRUE(effectOn());
    clickToggle(path);
    EXPECT_EQ(readInt(c.key), 0);
    EXPECT_FALSE(effectOn());
}

TEST_P(SettingsFlagTest, TheLoaderAppliesTheStoredValueAndOnlyThreeReadsOn) {
    const FlagCase& c = GetParam();
    // 1 and -3 are the telling values: a loader that took any nonzero number as on would pass with
    // 3 and 0 but fail here. Each pass writes the value before loading, because the stored setting
    // is applied when the scene starts.
    for (auto [stored, on] : {std::pair{3, true}, {1, false}, {0, false}, {-3, false}}) {
        prefs().WriteInt(c.key, stored);
        load("settings_menu");
        EXPECT_EQ(effectOn(), on) << "stored " << stored;
        EXPECT_EQ(at<Toggle>(std::string("/Menu/") + c.toggle)->isOn, on) << "stored " << stored;
        EXPECT_EQ(readInt(c.key), stored); // showing it stores nothing
    }
}

INSTANTIATE_TEST_SUITE_P(Toggles, SettingsFlagTest,
                         ::testing::Values(FlagCase{"AmbientSound", keys::AmbientSound, 0},
                                           FlagCase{"Shaft", keys::Shaft, 1},
                                           FlagCase{"Bloom", keys::amplifyColor, 2}));

TEST_F(SettingsTest, QualityFromTheDropDownIsStoredTheButtonsAreNot) {
    load("settings_menu");
    // Choosing from the list both stores and applies the level. The buttons below only apply
    // theirs: after Low the renderer is at 0 while the stored value is still 2.
    ASSERT_TRUE(at<Dropdown>("/Menu/Quality")->choose(2));
    frames(1);
    EXPECT_EQ(readInt(keys::Quality), 2);
    EXPECT_EQ(render().qualityLevel(), 2);
    press("/Menu/Low");
    EXPECT_EQ(render().qualityLevel(), 0);
    EXPECT_EQ(readInt(keys::Quality), 2);
    press("/Menu/Medium");
    EXPECT_EQ(render().qualityLevel(), 1);
    // The renderer was left at 1 by the Medium button, so a list showing 2 after the reload must
    // have read the stored value and not the current level.
    load("settings_menu");
    EXPECT_EQ(at<Dropdown>("/Menu/Quality")->value, 2);
}

TEST_F(SettingsTest, TheResolutionListsWindowSizesAndIsAppliedAtOnceAndAtTheNextStart) {
    load("settings_menu");
    Dropdown* res = at<Dropdown>("/Menu/Resolution");
    // Guards the indexing below: with fewer than three entries the test ends here instead of
    // reading past the list.
    ASSERT_GE(res->options.size(), 3u);
    EXPECT_EQ(res->options[0], "1280 x 720");
    EXPECT_EQ(res->options[2], "1600 x 900");
    ASSERT_TRUE(res->choose(2));
    frames(1);
    // What is stored is the index in the list, not the size: 2 stands for "1600 x 900". Reordering
    // the options would change what an already stored choice means.
    EXPECT_EQ(readInt(keys::Resolution), 2);
    EXPECT_EQ(render().screenWidth(), 1600);
    EXPECT_EQ(render().screenHeight(), 900);

    // The next start: a new engine, the stored choice applied by the first scene.
    prefs().WriteInt(keys::Resolution, 3);
    // This flag is global and outlives the first engine. Clearing it makes the second engine
    // behave like a fresh start, in which the first scene applies the stored resolution.
    g_startupSettingsApplied = false;
    Engine next;
    // The new engine has to look for scenes in the same place as the fixture's engine.
    next.assetDir = engine.assetDir;
    std::string error;
    ASSERT_TRUE(next.loadSceneNow("settings_menu", &error)) << error;
    next.runFrame(kFrame);
    // The first engine was set to index 2, 1600 wide, so 1920 can only come from the 3 written to
    // the prefs afterwards.
    EXPECT_EQ(next.service<RenderSystem>().screenWidth(), 1920);
    EXPECT_EQ(next.scene()->findByPath("/Menu/Resolution")->getComponent<Dropdown>()->value, 3);
}

TEST_F(SettingsTest, ADamagedResolutionIndexChangesNoScreen) {
    // 99 lies far beyond the list's few entries. The load must still succeed and leave the window
    // at 1280 x 720.
    prefs().WriteInt(keys::Resolution, 99);
    load("settings_menu");
    EXPECT_EQ(render().screenWidth(), 1280);
    EXPECT_EQ(render().screenHeight(), 720);
}

TEST_F(SettingsTest, SwitchingAmbientSoundOffStopsItAndTheNextSceneKeepsItStopped) {
    prefs().WriteInt(keys::AmbientSound, 3);
    load("settings_menu");
    ASSERT_TRUE(ambientPlaying());
    clickToggle("/Menu/AmbientSound");
    EXPECT_FALSE(ambientPlaying());
    // The click stored 0, so on this second load the loader has to keep the ambient source silent,
    // although the first load started it.
    load("settings_menu");
    EXPECT_FALSE(ambientPlaying());
}

TEST_F(SettingsTest, DeleteAsksFirstAndOnlyYesErasesAndFlushes) {
    useDataFile();
    prefs().WriteInt(keys::Coins, 4321);
    prefs().WriteInt(keys::Shaft, 3);
    // The values are saved before the menu opens, so erasing them in memory is not enough: the
    // deletion has to flush as well.
    prefs().Flush();
    load("settings_menu");
    EXPECT_FALSE(shown("/Menu/Confirm"));
    press("/Menu/Delete");
    EXPECT_TRUE(shown("/Menu/Confirm"));
    EXPECT_EQ(readInt(keys::Coins), 4321);
    press("/Menu/Confirm/No");
    EXPECT_FALSE(shown("/Menu/Confirm"));
    EXPECT_EQ(readInt(keys::Coins), 4321);

    // No closed the panel, so Delete is pressed again to bring Yes back on screen.
    press("/Menu/Delete");
    ASSERT_TRUE(shown("/Menu/Confirm/Yes"));
    // Called directly so that no frame runs before the next two checks. Once the entrance has
    // started, its defaults are in the prefs and the dump is no longer "{}".
    at<ayar>("/Menu")->deleteConfirmed(); // what Yes calls
    EXPECT_EQ(prefs().dumpJson(), "{}");
    EXPECT_FALSE(prefs().hasUnflushedChanges()); // a kill now cannot bring the data back
    engine.runFrame(kFrame); // the entrance loads at the frame's end
    EXPECT_TRUE(logged("all player data deleted"));
    EXPECT_EQ(engine.activeSceneName(), "giris");
    frames(1);
    // The entrance's start-up step wrote the first-run defaults again; nothing else is left.
    EXPECT_EQ(readInt(keys::Coins), 500);
    EXPECT_EQ(readInt(keys::FirstRun), 3);
    // Shaft was 3 before the deletion, so reading 0 shows that the old value did not survive.
    EXPECT_EQ(readInt(keys::Shaft), 0);
    EXPECT_EQ(readInt(keys::Quality), 0);
    EXPECT_EQ(readInt(keys::Resolution), 0);
}

TEST_F(SettingsTest, VolumesAreStoredAndHeard) {
    load("settings_menu");
    ASSERT_TRUE(at<Slider>("/Menu/Master")->slideTo(0.5f));
    ASSERT_TRUE(at<Slider>("/Menu/MusicVolume")->slideTo(0.25f));
    ASSERT_TRUE(at<Slider>("/Menu/Effects")->slideTo(0.5f));
    frames(1);
    EXPECT_FLOAT_EQ(prefs().ReadFloat(keys::MasterVolume), 0.5f);
    EXPECT_FLOAT_EQ(prefs().ReadFloat(keys::MusicVolume), 0.25f);
    EXPECT_FLOAT_EQ(prefs().ReadFloat(keys::EffectsVolume), 0.5f);
    // The master volume acts on the listener, which scales everything heard, while the other two
    // sliders change the volume of sources in the scene.
    EXPECT_FLOAT_EQ(engine.service<AudioService>().listenerVolume(), 0.5f);
    EXPECT_FLOAT_EQ(at<AudioSource>("/Music")->volume, 0.25f);
    // The horn's volume in the scene is 0.8, so half the effects slider gives 0.8 * 0.5 = 0.4.
    // Moving the slider to 1 must return it to 0.8; scaling the current 0.4 would leave it at 0.4.
    EXPECT_FLOAT_EQ(at<AudioSource>("/Horn")->volume, 0.4f);
    // Moving the effects slider again starts from the scene's own volume, never compounds.
    ASSERT_TRUE(at<Slider>("/Menu/Effects")->slideTo(1.0f));
    frames(1);
    EXPECT_FLOAT_EQ(at<AudioSource>("/Horn")->volume, 0.8f);

    // The next scene starts at the stored volumes, and the sliders show them.
    load("settings_menu");
    EXPECT_FLOAT_EQ(at<Slider>("/Menu/MusicVolume")->value, 0.25f);
    EXPECT_FLOAT_EQ(at<Slider>("/Menu/Master")->value, 0.5f);
    EXPECT_FLOAT_EQ(at<AudioSource>("/Music")->volume, 0.25f);
    EXPECT_FLOAT_EQ(engine.service<AudioService>().listenerVolume(), 0.5f);
}

TEST_F(SettingsTest, DamagedStoredVolumesReadWithinRange) {
    // Out-of-range values go to the nearer end, 7 to 1 and -2 to 0. The 0.3 shows that a value
    // within range passes unchanged.
    const std::pair<float, float> cases[] = {{7.0f, 1.0f}, {-2.0f, 0.0f}, {0.3f, 0.3f}};
    for (auto [stored, heard] : cases) {
        prefs().WriteFloat(keys::MasterVolume, stored);
        load("settings_menu");
        EXPECT_FLOAT_EQ(engine.service<AudioService>().listenerVolume(), heard) << stored;
    }
}

} // namespace
} // namespace hb::test
