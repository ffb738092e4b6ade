/*
 * Drives a component through its life. Being enabled, not destroyed, on a shown object and in a
 * live scene combine into active_, and onEnable or onDisable runs when that result changes. The
 * first activation queues start(), which is checked again when its turn comes. Switches are
 * reported to the scene, whose walks depend on them, and destroy() ends by handing ownership to
 * the scene.
 */
#include "platform/engine/component.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool on) {
    if (on) faulted_ = false;
    if (enabled_ == on) return;
    enabled_ = on;
    refreshActive();
}

void Component::setIdle(bool idle) {
    if (idle_ == idle) return;
    idle_ = idle;
    if (!owner_) return;
    // Waking counts as a switch-on: a walk under way then looks at every later component.
    if (idle) owner_->scene().noteSwitchedOff();
    else owner_->scene().noteSwitchedOn();
}

void Component::fault(const std::string& what) {
    const std::string typeName = type_ ? type_->name : std::string("Component");
    logLine(typeName + " on " + (owner_ ? owner_->name() : std::string("?")) + ": " + what);
    faulted_ = true;
    if (!enabled_) return;
    try {
        setEnabled(false); // runs onDisable, which may be just as broken
    } catch (const std::exception& e) {
        logLine(typeName + " on " + (owner_ ? owner_->name() : std::string("?")) + ": " + e.what());
    } catch (...) {
    }
    // Set again because an onDisable that calls setEnabled(true) clears the flag.
    faulted_ = true;
}

void Component::refreshActive() {
    const bool want = enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy() &&
                      owner_->scene().live();
    if (want == active_) return;
    // Stored before the callbacks, so a nested refresh that wants the same state returns early
    // instead of calling them twice.
    active_ = want;
    if (want) owner_->scene().noteSwitchedOn();
    else if (owner_) owner_->scene().noteSwitchedOff();
    if (want) {
        onEnable();
        // onEnable may have switched the component off again, so active_ is read afresh.
        if (!started_ && active_) engine().queueStart(this);
    } else {
        onDisable();
    }
}

void Component::runAwake() {
    if (awoken_ || destroyed_) return;
    awoken_ = true;
    awake();
}

void Component::runStart() {
    startQueued_ = false;
    // The component may have been switched off or destroyed while queued. started_ then stays
    // false, and a later activation can queue it again.
    if (started_ || !active_ || destroyed_) return;
    started_ = true;
    owner_->scene().noteSwitchedOn();
    start();
}

void Component::startRoutine(Routine routine) {
    if (destroyed_ || !owner_ || !owner_->activeInHierarchy()) {
        logLine("a routine was not started: its object is hidden or destroyed");
        return;
    }
    engine().routines().start(this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (auto* e = Engine::current()) e->routines().cancel(this);
}

void Component::destroy() {
    if (destroyed_ || !owner_) return;
    GameObject& go = *owner_;
    if (active_) {
        active_ = false;
        go.scene().noteSwitchedOff();
        onDisable();
        if (destroyed_) return; // onDisable destroyed it (or its object): already done
    }
    // Set before onDestroy, so a destroy() call made from there returns at once and refreshActive
    // cannot switch the component back on.
    destroyed_ = true;
    stopAllRoutines();
    if (awoken_) onDestroy();
    retire();
    auto& list = go.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken out first; erasing a slot that still held it would delete this
            // object in the middle of its own method.
            std::unique_ptr<Component> mine = std::move(*it);
            list.erase(it);
            go.scene().bury(std::move(mine)); // `this` stays valid until frame end
            return;
        }
    }
}

} // namespace hb
