// The judge's completion: the confirmation check, the reward for the run and the level's
// best time. Everything is written straight to the store; the wallet shows the new
// balance by itself on the next frame.
#include <algorithm>
#include <climits>

#include "core/prefs_keys.hpp"
#include "level/ParkingManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kit/sensors/freeze_body.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/kit/sensors/stored_count.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
int currentLevel() {
    return PrefsStore::Get().ReadInt(keys::TruckLevelID);
}
} // namespace

Routine ParkingManager::CheckTimeToFinisheD() {
    co_await wait(4.0);
    if (!isFinish || Score)
        co_return;
    completeLevel();
}

void ParkingManager::completeLevel() {
    const int c = CollisionCount;
    FinisheD = true;
    Score = true;
    // Four or more collisions earn nothing, though the level still counts as passed;
    // the obstacle counters end the level before a fourth can be parked out.
    if (c >= 0 && c <= 3)
        rewardRun(c);

    PrefsStore& prefs = PrefsStore::Get();
    addToStoredInt(keys::TotalPassed, 1);
    const int level = prefs.ReadInt(keys::TruckLevelID);
    const int open = prefs.ReadInt(keys::TruckLevelNum);
    if (static_cast<long long>(level) + 1 == open) {
        addToStoredInt(keys::TruckLevelNum, 1);
        addToStoredInt(keys::PassedLevels, 1);
    }

    show(HB_FIELD(FinishMenu), true);
    show(HB_FIELD(TimerCountMen), false);
    showCountDown(false);
    show(HB_FIELD(Controller), false);
}

void ParkingManager::rewardRun(int collisions) {
    struct Block {
        int reward;
        const char* prefix;
        Ref<GameObject> star;
        const char* starField;
        int stars; // 0: the stored stars stay as they were
        const SoundClip* sound;
    };
    const Block blocks[] = {
        {CollisionScore0, "", HB_FIELD(star3), 3, &clipSucces},
        {CollisionScore1, "$", HB_FIELD(star2), 2, &clipSucces},
        {CollisionScore2, " ", HB_FIELD(star1), 1, &clipSucces},
        {CollisionScore3, "", nullptr, nullptr, 0, &clipLost},
    };
    const Block& b = blocks[collisions];

    addToStoredInt(keys::Coins, b.reward);
    setText(HB_FIELD(FinishScoreText), b.prefix + std::to_string(b.reward));
    if (b.starField)
        show(b.star, b.starField, true);
    if (b.stars)
        PrefsStore::Get().WriteInt(prefsKey(keys::Star, currentLevel()), b.stars);
    playClip(*b.sound);
    updateBestTime();
    addToStoredInt(keys::LevelXP, b.reward);
    setText(HB_FIELD(bestTime), ReadBestTime());
    setText(HB_FIELD(currentTime), ReadCurrentTIme());
    freezeTaggedBody(gameObject().scene(), "Player");
}

// More remaining time is better: more whole minutes, or the same minutes and more
// seconds. The comparisons are exact, as the clock stores them.
void ParkingManager::updateBestTime() {
    PrefsStore& prefs = PrefsStore::Get();
    const std::string minutesKey = prefsKey(keys::TruckMinutes, currentLevel());
    const std::string secondsKey = prefsKey(keys::TruckSeconds, currentLevel());
    if (prefs.ReadFloat(minutesKey) == minutes) {
        const float s = prefs.ReadFloat(secondsKey);
        if (s != seconds && s < seconds)
            prefs.WriteFloat(secondsKey, seconds);
    }
    if (prefs.ReadFloat(minutesKey) < minutes) {
        prefs.WriteFloat(minutesKey, minutes);
        prefs.WriteFloat(secondsKey, seconds);
    }
}

} // namespace hb
