/*
 * Judges the yard frame by frame. Sensors set the contact flags and report hits, and update turns
 * the flags into a parked frame, which starts a confirmation check, or a driving frame, which
 * cancels pending checks and moves the deadline on. A finish stops this flow, a run-out clock
 * suspends it until surever adds time, and the fourth hit destroys the judge. Totals go to the
 * store at the moment they change.
 */
#include "level/ParkingManager.hpp"

#include "core/prefs_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kit/sensors/clock_step.hpp"
#include "platform/kit/sensors/freeze_body.hpp"
#include "platform/kit/sensors/stored_count.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

Ref<ParkingManager> ParkingManager::instance;

void ParkingManager::describe(Schema<ParkingManager>& s) {
    s.field("t1", &ParkingManager::t1)
        .field("t2", &ParkingManager::t2)
        .field("t3", &ParkingManager::t3)
        .field("t0", &ParkingManager::t0)
        .field("tFront", &ParkingManager::tFront)
        .field("tBack", &ParkingManager::tBack)
        .field("FinishMenu", &ParkingManager::FinishMenu)
        .field("TimerCountMen", &ParkingManager::TimerCountMen)
        .field("Controller", &ParkingManager::Controller)
        .field("FailedMenu", &ParkingManager::FailedMenu)
        .field("bir", &ParkingManager::bir)
        .field("iki", &ParkingManager::iki)
        .field("uc", &ParkingManager::uc)
        .field("dort", &ParkingManager::dort)
        .field("CollisionScore0", &ParkingManager::CollisionScore0)
        .field("CollisionScore1", &ParkingManager::CollisionScore1)
        .field("CollisionScore2", &ParkingManager::CollisionScore2)
        .field("CollisionScore3", &ParkingManager::CollisionScore3)
        .field("CountDownText", &ParkingManager::CountDownText)
        .field("CollistionCountText", &ParkingManager::CollistionCountText)
        .field("FinishScoreText", &ParkingManager::FinishScoreText)
        .field("CollisionCount", &ParkingManager::CollisionCount)
        .field("ParkRenderer", &ParkingManager::ParkRenderer)
        .field("Helper", &ParkingManager::Helper)
        .field("AlarmSound", &ParkingManager::AlarmSound)
        .field("star1", &ParkingManager::star1)
        .field("star2", &ParkingManager::star2)
        .field("star3", &ParkingManager::star3)
        .field("clipSucces", &ParkingManager::clipSucces)
        .field("clipLost", &ParkingManager::clipLost)
        .field("timeLimit", &ParkingManager::timeLimit)
        .field("TimeDownMenu", &ParkingManager::TimeDownMenu)
        .field("bestTime", &ParkingManager::bestTime)
        .field("currentTime", &ParkingManager::currentTime)
        .field("_text", &ParkingManager::_text)
        .field("seconds", &ParkingManager::seconds)
        .field("minutes", &ParkingManager::minutes);
    s.handler("TimeFailed", &ParkingManager::TimeFailed)
        .handler("surever", &ParkingManager::surever)
        .handler("finishx", &ParkingManager::finishx)
        .handler("levelbasarili", &ParkingManager::levelbasarili);
}

void ParkingManager::awake() {
    // The last judge to awake takes the slot, so after a scene load it refers to the new scene's
    // judge.
    instance = this;
    logLine("adasdasdasdasdasdaa");
}

void ParkingManager::start() {
    startRoutine(creationSequence());
}

Routine ParkingManager::creationSequence() {
    show(HB_FIELD(TimeDownMenu), timeLimit);
    endTime = static_cast<float>(engine().time() + 4.0);
    setText(HB_FIELD(CountDownText), "3");
    // The finish and failure clips play through this source; until it exists playClip stays
    // silent.
    As = gameObject().addComponent<AudioSource>();
    if (AudioSource* as = As.get()) {
        as->spatialBlend = 0.0f;
        as->playOnAwake = false;
        as->loop = false;
    }
    co_await wait(0.03);
}

void ParkingManager::update() {
    // Stands ahead of the early returns, so the indicators follow CollisionCount even after a
    // finish or a time-out.
    showCollisionIndicators();
    if (FinisheD)
        return;
    // A run-out clock has failed the yard: parking now completes nothing, until time is
    // added and the truck stands a fresh four seconds.
    if (timedOut_) {
        judgeDrivingFrame();
        return;
    }
    // All six contacts are needed. Losing one for a single frame leads to judgeDrivingFrame, and
    // the four seconds start over.
    if (t0 && t1 && t2 && t3 && tFront && tBack)
        judgeParkedFrame();
    else
        judgeDrivingFrame();
    // The clock runs on parked frames too, so it can still expire and fail the yard during the
    // four-second wait.
    if (timeLimit)
        TimeDown();
}

void ParkingManager::showCollisionIndicators() {
    // Outside 1 to 4 the indicators keep their last state; within it exactly one of them is on.
    if (CollisionCount < 1 || CollisionCount > 4)
        return;
    show(HB_FIELD(bir), CollisionCount == 1);
    show(HB_FIELD(iki), CollisionCount == 2);
    show(HB_FIELD(uc), CollisionCount == 3);
    show(HB_FIELD(dort), CollisionCount == 4);
}

void ParkingManager::judgeParkedFrame() {
    // One check per parked frame; the first of an unbroken stretch resumes first and is
    // the only one that can act.
    startRoutine(CheckTimeToFinisheD());
    // CheckTimeToFinisheD looks at this flag after its wait and gives up if it has been cleared.
    isFinish = true;
    setBayColor(0.0f, 1.0f, 0.0f);
    if (canLoadinnn) {
        show(HB_FIELD(TimerCountMen), true);
        showCountDown(true);
    }
    // endTime has stood still since the last driving frame set it four seconds ahead. The cast
    // drops the fraction, so 3.98 seconds left shows 3, and the whole last second shows 0.
    int left = static_cast<int>(static_cast<double>(endTime) - engine().time());
    if (left < 0)
        left = 0;
    setText(HB_FIELD(CountDownText), std::to_string(left));
}

void ParkingManager::judgeDrivingFrame() {
    // Checks from a broken stretch must die here. Parked at second 0, gone at 2 and back at 3, the
    // first check would otherwise resume at 4 and complete the level after one second in the bay.
    stopAllRoutines();
    isFinish = false;
    show(HB_FIELD(TimerCountMen), false);
    // Renewed on each driving frame, so the next parked stretch starts with a full four seconds.
    endTime = static_cast<float>(engine().time() + 4.0);
    setText(HB_FIELD(CountDownText), "3");
    setBayColor(1.0f, 1.0f, 1.0f);
}

void ParkingManager::TimeDown() {
    const ClockStep step = stepClock(minutes, seconds, engine().deltaTime(), true);
    // A step without text leaves the label as it was.
    if (step.text)
        setText(HB_FIELD(_text), *step.text);
    if (step.expired)
        TimeFailed();
}

// Reached from TimeDown, from the handler and from the sensors' timeFailed. The guard makes
// repeated calls harmless, so one run-out adds one to TotalFailed, and a completed level can no
// longer fail by the clock.
void ParkingManager::TimeFailed() {
    if (timedOut_ || FinisheD)
        return;
    timedOut_ = true;
    // A check begun before the time-out must not resume into a finish over the failure.
    judgeDrivingFrame();
    playClip(clipLost);
    show(HB_FIELD(FailedMenu), true);
    addToStoredInt(keys::TotalFailed, 1);
    show(HB_FIELD(TimerCountMen), false);
    showCountDown(false);
    // With timedOut_ set, update returns before TimeDown, so the clock step does not overwrite
    // this text until time is added.
    setText(HB_FIELD(_text), "00:00");
}

// Adds five minutes to what the clock holds and lifts the failure, but the failure already counted
// in TotalFailed stays. A truck that never left the bay still needs four new seconds, since the
// timed-out frames kept cancelling checks and renewing endTime.
void ParkingManager::surever() {
    logLine("sure verildi");
    minutes += 5.0f;
    timedOut_ = false;
    setEnabled(true);
    show(HB_FIELD(FailedMenu), false);
}

// Only puts up the finish card: unlike completeLevel it pays no reward, stores no totals and
// leaves FinisheD as it was.
void ParkingManager::finishx() {
    // Delivered after the clock ran out: the yard has already failed.
    if (timedOut_)
        return;
    show(HB_FIELD(FinishMenu), true);
    show(HB_FIELD(TimerCountMen), false);
    showCountDown(false);
}

void ParkingManager::levelbasarili() {
    // Raised before the reload, so whatever reads the level number afterwards gets the next one.
    // Stars and best times are keyed by this number, so a run's results have to be stored before
    // this call.
    addToStoredInt(keys::TruckLevelID, 1);
    engine().reloadScene();
}

std::string ParkingManager::ReadCurrentTIme() const {
    return clockMinutesText(minutes, true) + ":" + clockSecondsText(seconds, true);
}

// Reads the best time of the level now in TruckLevelID. rewardRun calls it after updateBestTime,
// so a new best shows at once.
std::string ParkingManager::ReadBestTime() const {
    const PrefsStore& prefs = PrefsStore::Get();
    const int n = prefs.ReadInt(keys::TruckLevelID);
    const float m = prefs.ReadFloat(prefsKey(keys::TruckMinutes, n));
    const float s = prefs.ReadFloat(prefsKey(keys::TruckSeconds, n));
    return " " + clockMinutesText(m, true) + ":" + clockSecondsText(s, true);
}

// Sensor numbers run one ahead of the flag names: sensor 1 sets t0 and sensor 4 sets t3. Other
// numbers are ignored, and tFront and tBack are not set here.
void ParkingManager::setCornerContact(int sensor, bool inside) {
    switch (sensor) {
    case 1:
        t0 = inside;
        break;
    case 2:
        t1 = inside;
        break;
    case 3:
        t2 = inside;
        break;
    case 4:
        t3 = inside;
        break;
    default:
        break;
    }
}

// Returns whether this call was counted. Two obstacles touched in frame 120 give true, then false,
// and CollisionCount rises by one.
bool ParkingManager::reportHit() {
    const uint64_t frame = engine().frameCount();
    // hitFrame_ starts empty and an empty optional equals no number, so even a hit in frame 0
    // counts.
    if (hitFrame_ == frame)
        return false;
    hitFrame_ = frame;
    ++CollisionCount;
    addToStoredInt(keys::TotalCollisions, 1);
    if (AudioSource* alarm = missing_.need(*this, HB_FIELD(AlarmSound)))
        alarm->play();
    setText(HB_FIELD(CollistionCountText), std::to_string(CollisionCount));
    // Comes after the count, the stored total and the label are written, because failing destroys
    // the judge.
    if (CollisionCount >= kFailingCollision)
        failOnCollisions();
    return true;
}

// The level ends here for good: the judge removes itself, so nothing counts down,
// completes or runs the clock any more.
void ParkingManager::failOnCollisions() {
    show(HB_FIELD(FailedMenu), true);
    show(HB_FIELD(Controller), false);
    freezeTaggedBody(gameObject().scene(), "Player");
    addToStoredInt(keys::TotalFailed, 1);
    destroy();
}

void ParkingManager::setBayColor(float r, float g, float b) {
    // The bay marking gets its own material copy, so other bays keep their colour.
    if (MeshRenderer* bay = missing_.need(*this, HB_FIELD(ParkRenderer)))
        bay->material().setColor(glm::vec4(r, g, b, 1.0f));
}

// HB_FIELD supplies two arguments at once, the reference and its field name. When need yields no
// object, the call changes nothing.
void ParkingManager::show(const Ref<GameObject>& object, const char* field, bool shown) {
    if (GameObject* g = missing_.need(object, *this, field))
        g->setActive(shown);
}

void ParkingManager::setText(const Ref<Label>& label, const char* field, const std::string& text) {
    if (Label* l = missing_.need(label, *this, field))
        l->text = text;
}

void ParkingManager::showCountDown(bool shown) {
    if (Label* l = missing_.need(*this, HB_FIELD(CountDownText)))
        l->gameObject().setActive(shown);
}

void ParkingManager::playClip(const SoundClip& clip) {
    if (AudioSource* as = As.get()) {
        as->clip = clip;
        as->play();
    }
}

} // namespace hb
