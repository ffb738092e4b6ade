/*
 * Menu button handlers that move the stored level counters, load or reload scenes, set the render
 * quality and toggle the judge's help object. The handlers are registered by name in describe,
 * while start launches the routine that fills manager, which only the help button uses. Level
 * moves and retries end in a scene reload, so the state meant to outlive them is kept in the
 * preferences store and not in this object.
 */
#include "level/Success.hpp"

#include "core/prefs_keys.hpp"
#include "level/ParkingManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kit/sensors/stored_count.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void Success::describe(Schema<Success>& s) {
    s.field("LoadingTXT", &Success::LoadingTXT).field("manager", &Success::manager);
    s.handler("Continue", &Success::Continue)
        .handler("Continueson", &Success::Continueson)
        .handler("Retry", &Success::Retry)
        .handler("Exit", &Success::Exit)
        .handler("giris", &Success::giris)
        .handler("GARAJ", &Success::GARAJ)
        .handler("highs", &Success::highs)
        .handler("med", &Success::med)
        .handler("low", &Success::low)
        .handler("ActiveHelper", &Success::ActiveHelper);
}

void Success::start() {
    startRoutine(findManager());
}

// Waits for the end of the first frame so that the judge's object is in place.
Routine Success::findManager() {
    co_await endOfFrame();
    if (GameObject* judge = gameObject().scene().findWithTag("Manager"))
        manager = judge->getComponent<ParkingManager>();
}

// No bounds are checked here: the level set-up decides what an index outside the list
// shows.
void Success::moveLevels(int by) {
    // Both counters take the same step and are stored before the reload, because LevelLoader reads
    // TruckLevelID as the new scene wakes. With by = 1, a stored pair of 3 and 4 becomes 4 and 5.
    addToStoredInt(keys::TruckLevelID, by);
    addToStoredInt(keys::TruckLevelNum, by);
    engine().reloadScene();
    logLine("levelsuan" + std::to_string(PrefsStore::Get().ReadInt(keys::TruckLevelNum)));
}

void Success::Continue() {
    moveLevels(1);
}
void Success::Continueson() {
    moveLevels(-10);
}

void Success::Retry() {
    // Without a label only the text is skipped; the reload still runs.
    if (Label* label = missing_.need(*this, HB_FIELD(LoadingTXT)))
        label->text = "Loading...";
    engine().reloadScene();
}

void Success::Exit() {
    engine().loadScene("giris");
}
void Success::giris() {
    engine().loadScene("giris");
}
void Success::GARAJ() {
    engine().loadScene("garaj");
}

void Success::highs() {
    setQuality(2);
}
void Success::med() {
    setQuality(1);
}
void Success::low() {
    setQuality(0);
}

void Success::ActiveHelper() {
    // A press can come before the end of the menu's first frame.
    if (!manager)
        if (GameObject* judge = gameObject().scene().findWithTag("Manager"))
            manager = judge->getComponent<ParkingManager>();
    ParkingManager* judge = missing_.need(*this, HB_FIELD(manager));
    if (!judge)
        return;
    // Flips the object's own flag, so a second press undoes the first.
    if (GameObject* helper = missing_.need(judge->Helper, *this, "ParkingManager.Helper"))
        helper->setActive(!helper->activeSelf());
}

void Success::setQuality(int level) {
    engine().service<RenderSystem>().setQualityLevel(level);
}

} // namespace hb
