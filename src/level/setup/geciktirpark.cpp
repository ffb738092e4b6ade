/*
 * Draws a random index at start, waits two seconds, then activates parkyer and copies the chosen
 * spot's position and rotation to Vehicle.
 */
#include "level/setup/geciktirpark.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace hb {

void geciktirpark::start() {
    startRoutine(place());
}

Routine geciktirpark::place() {
    const int count = static_cast<int>(Spawnyerler.size());
    // The index is used directly on the list, so it must stay below count; -1 stands for an empty
    // list.
    const int index = count > 0 ? engine().random().range(0, count) : -1;
    if (count == 0)
        logLine("geciktirpark: Spawnyerler is empty; the parking place is shown where it stands");
    co_await wait(2.0);
    if (GameObject* g = missing_.need(*this, HB_FIELD(parkyer)))
        g->setActive(true);
    // Without spawn places parkyer has still been shown, but Vehicle keeps its pose.
    if (index < 0)
        co_return;
    GameObject* spot = missing_.need(Spawnyerler[static_cast<size_t>(index)], *this,
                                     ("Spawnyerler " + std::to_string(index)).c_str());
    GameObject* moved = missing_.need(*this, HB_FIELD(Vehicle));
    if (!spot || !moved)
        co_return;
    moved->transform().setPosition(spot->transform().position());
    moved->transform().setRotation(spot->transform().rotation());
}

} // namespace hb
