#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/audio/sound_clip.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/kit/sensors/parking_judge.hpp"

namespace hb {

class AudioSource;
class Label;
class MeshRenderer;

// The level's judge, on the object tagged "Manager". The bay sensors keep the six
// contact flags; while all six are set the judge counts four seconds down and keeps a
// confirmation check pending, and the first check that finds the truck still parked
// completes the level. It also counts the obstacles' hits, shows the collision
// indicators, runs the optional time-limit clock and fails the level on the fourth
// collision or when the clock runs out.
class ParkingManager : public ParkingJudge {
  public:
    bool t1 = false; // corner sensor 2
    bool t2 = false; // corner sensor 3
    bool t3 = false; // corner sensor 4
    bool t0 = false; // corner sensor 1
    bool tFront = false;
    bool tBack = false;
    Ref<GameObject> FinishMenu;
    Ref<GameObject> TimerCountMen;
    Ref<GameObject> Controller;
    Ref<GameObject> FailedMenu;
    Ref<GameObject> bir;
    Ref<GameObject> iki;
    Ref<GameObject> uc;
    Ref<GameObject> dort;
    int CollisionScore0 = 3;
    int CollisionScore1 = 2;
    int CollisionScore2 = 1;
    int CollisionScore3 = 0;

  private:
    bool isFinish = false;
    bool FinisheD = false;
    bool Score = false;
    bool canLoadinnn = true;
    float endTime = 0.0f;

  public:
    Ref<Label> CountDownText;
    Ref<Label> CollistionCountText;
    Ref<Label> FinishScoreText;
    int CollisionCount = 0;
    Ref<MeshRenderer> ParkRenderer;
    Ref<GameObject> Helper;
    Ref<AudioSource> AlarmSound;
    Ref<GameObject> star1;
    Ref<GameObject> star2;
    Ref<GameObject> star3;
    SoundClip clipSucces;
    SoundClip clipLost;

  private:
    Ref<AudioSource> As;

  public:
    bool timeLimit = false;
    static Ref<ParkingManager> instance;
    Ref<GameObject> TimeDownMenu;
    Ref<Label> bestTime;
    Ref<Label> currentTime;
    Ref<Label> _text;
    float seconds = 59.0f;
    float minutes = 0.0f;

    static void describe(Schema<ParkingManager>& s);

    void awake() override;
    void start() override;
    void update() override;

    Routine CheckTimeToFinisheD();
    void TimeDown();
    void TimeFailed();
    void surever();
    void finishx();
    void levelbasarili();
    std::string ReadBestTime() const;
    std::string ReadCurrentTIme() const;

    // What the kit's sensors report.
    void setCornerContact(int sensor, bool inside) override;
    bool reportHit() override;
    void timeFailed() override { TimeFailed(); }

    // The collision that fails the level.
    static constexpr int kFailingCollision = 4;

    // The level was completed (the reward is given once).
    bool completed() const { return FinisheD; }
    // The clock ran out and no time has been added since.
    bool timedOut() const { return timedOut_; }

  private:
    Routine creationSequence();
    void showCollisionIndicators();
    void judgeParkedFrame();
    void judgeDrivingFrame();
    void completeLevel();
    void rewardRun(int collisions);
    void updateBestTime();
    void failOnCollisions();
    void setBayColor(float r, float g, float b);
    void show(const Ref<GameObject>& object, const char* field, bool shown);
    void setText(const Ref<Label>& label, const char* field, const std::string& text);
    void showCountDown(bool shown);
    void playClip(const SoundClip& clip);

    // The clock stops at zero until time is added: without this a run-out clock would
    // fail the level again, and count another "TotalFailed", on every frame. Meanwhile the
    // yard has failed, so nothing completes or pays it.
    bool timedOut_ = false;
    // The frame of the last counted hit: whatever the truck touches in one frame, with
    // however many of its colliders and on however many obstacles, is one impact.
    std::optional<uint64_t> hitFrame_;
    mutable MissingRefs missing_;
};

} // namespace hb
