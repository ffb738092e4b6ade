/*
 * Records a short run in one engine, plays the file back in a second one and compares the two end
 * states. The live half reports its key, click and frame times to the recorder while driving the
 * engine with the same values; the replay half gets nothing but the file. The stored coins are
 * part of the comparison, so the file has to carry the starting data as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "app/recorder.hpp"
#include "app/register_all.hpp"
#include "app/replay.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/button_codes.hpp"
#include "platform/input/input_service.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {
namespace {

struct PlayedRun {
    double time = 0;
    uint64_t frames = 0;
    bool levelsShown = false;
    bool wHeld = false;
    int coins = 0;
};

// Reads the coins from whichever store is installed, so it has to run before that store is
// replaced.
PlayedRun finish(Engine& e) {
    PlayedRun r;
    r.time = e.time();
    r.frames = e.frameCount();
    r.levelsShown = e.scene()->findByPath("/Canvas/Levels")->activeInHierarchy();
    r.wHeld = e.service<InputService>().input().getKey("W");
    r.coins = PrefsStore::Get().ReadInt("Coins");
    return r;
}

// A run played "by hand" (uneven frame times, a key, a click) and recorded must play
// back to the same frame count, game time, key state and scene state.
TEST(Recorder, ARecordedRunPlaysBackTheSame) {
    registerAllTypes();
    const auto file = std::filesystem::temp_directory_path() /
                      ("hb_recorded_" + std::to_string(::getpid()) + ".hbs");
    PrefsStore::Install(nullptr);
    PrefsStore::Get().WriteInt("Coins", 1234);
    PlayedRun live;
    {
        Engine e;
        e.assetDir = std::string(HB_FIXTURE_DIR) + "/app";
        registerAllCommands(e.console());
        Recorder rec;
        ASSERT_TRUE(rec.open(file.string(), e, 7, "menu"));
        ASSERT_TRUE(e.loadSceneNow("menu"));
        // The observer is shared by all buttons and holds a reference to the local recorder. It is
        // cleared after the loop, as a later click would otherwise reach a recorder that no longer
        // exists.
        Button::clickObserver = [&](Button& b) { rec.press("/Canvas/" + b.gameObject().name()); };
        const double dts[] = {0.016, 0.017, 0.0333, 0.016, 0.1, 0.008, 0.016, 0.016, 0.05, 0.016};
        for (int i = 0; i < 10; ++i) {
            // The key is given to the recorder and to the input separately, and before the frame
            // runs, so that the replay sets it ahead of the same frame. The click at step 6
            // reaches the recorder through the observer.
            if (i == 2) {
                rec.key("W", true);
                e.service<InputService>().input().setButton(buttonFromName("W"), true);
            }
            if (i == 6) e.scene()->findByPath("/Canvas/Play")->getComponent<Button>()->click();
            e.runFrame(dts[i]);
            rec.frame(dts[i]);
        }
        Button::clickObserver = nullptr;
        rec.close();
        live = finish(e);
        ASSERT_TRUE(live.levelsShown);
        ASSERT_TRUE(live.wHeld);
    }
    PrefsStore::Install(nullptr); // the replay must bring its own starting data
    Engine e;
    e.assetDir = std::string(HB_FIXTURE_DIR) + "/app";
    registerAllCommands(e.console());
    std::ostringstream out, err;
    ASSERT_EQ(playReplay(e, file.string(), out, err), 0) << err.str();
    const PlayedRun again = finish(e);
    EXPECT_EQ(again.frames, live.frames);
    EXPECT_EQ(again.time, live.time) << "frame times are written so that they read back exactly";
    EXPECT_EQ(again.levelsShown, live.levelsShown);
    EXPECT_EQ(again.wHeld, live.wHeld);
    EXPECT_EQ(again.coins, 1234);
    std::filesystem::remove(file);
}

} // namespace
} // namespace hb
