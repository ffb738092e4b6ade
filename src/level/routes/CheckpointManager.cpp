#include "level/routes/CheckpointManager.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/kit/route/direction_indicator.hpp"

namespace hb {

void CheckpointManager::describe(Schema<CheckpointManager>& s) {
    s.field("currentCheckpoint", &CheckpointManager::currentCheckpoint)
        .field("checkpoints", &CheckpointManager::checkpoints);
    s.handler("NextCheckpoint", &CheckpointManager::NextCheckpoint);
}

void CheckpointManager::start() {
    startRoutine(creationSequence());
}

GameObject* CheckpointManager::checkpoint(int index) {
    if (index < 0 || index >= static_cast<int>(checkpoints.size()))
        return nullptr;
    return checkpoints[static_cast<size_t>(index)].get();
}

void CheckpointManager::hideAll() {
    for (const Ref<GameObject>& c : checkpoints)
        if (GameObject* g = c.get())
            g->setActive(false);
}

Routine CheckpointManager::creationSequence() {
    hideAll();
    // The truck is spawned during the first frame; by its end it is there to be found.
    co_await endOfFrame();
    GameObject* truck = gameObject().scene().findWithTag("Player");
    if (!truck) {
        logLine("CheckpointManager on " + gameObject().name() + ": no object tagged Player");
        co_return;
    }
    fLight = truck->getComponentInChildren<DirectionIndicator>(true);
    if (!fLight) {
        logLine("CheckpointManager on " + gameObject().name() + ": " + truck->name() +
                " has no direction indicator");
        co_return;
    }
    GameObject* first = checkpoint(currentCheckpoint);
    if (!first) {
        logLine("CheckpointManager on " + gameObject().name() + ": checkpoint " +
                std::to_string(currentCheckpoint) + " is not on the route (" +
                std::to_string(checkpoints.size()) + " checkpoints)");
        co_return;
    }
    fLight->setTarget(first);
    fLight->setActive(true);
    // The gate the arrow points at is shown from the start, or the route could never be
    // seen: only passing a gate shows the next one.
    first->setActive(true);
}

void CheckpointManager::NextCheckpoint() {
    ++currentCheckpoint;
    hideAll();
    GameObject* next = checkpoint(currentCheckpoint);
    if (!next)
        return; // past the last gate: nothing shown, the arrow keeps its last target
    next->setActive(true);
    if (DirectionIndicator* d = fLight.get())
        d->setTarget(next);
}

} // namespace hb
