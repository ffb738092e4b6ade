#pragma once
#include "level/ParkingManager.hpp"
#include "level_fixture.hpp"
#include "platform/audio/audio_source.hpp"

namespace hb::test {

// A level with a judge and its HUD (fixture prefab judge_hud). The bay sensors are
// played by setting the judge's six contact flags, as they would.
class JudgeTest : public LevelTest {
  protected:
    ParkingManager* judge() { return at<ParkingManager>("/Level/Manager"); }
    void park(bool inside) {
        ParkingManager* j = judge();
        j->t0 = j->t1 = j->t2 = j->t3 = j->tFront = j->tBack = inside;
    }
    // The judge's own audio source (it adds it at start).
    AudioSource* judgeSound() {
        auto sources = object("/Level/Manager")->getComponents<AudioSource>();
        return sources.empty() ? nullptr : sources.front();
    }
    std::string countdown() { return text("/Level/TimerPanel/CountDown"); }
    std::string clock() { return text("/Level/ClockPanel/Clock"); }
    bool completed() { return shown("/Level/FinishMenu"); }
};

} // namespace hb::test
