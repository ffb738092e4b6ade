/*
 * Turns saved upgrade levels into tuning values on the vehicle controller that shares this object.
 * start() returns early in scenes it leaves alone or when there is no controller, then calls
 * apply() for engine, speed and brake in turn. apply() joins the word with the current TruckID to
 * form the store key and copies one table entry into the controller's field. The store is only
 * read here.
 */
#include "driving/UpgradeLoader.hpp"

#include <algorithm>

#include "platform/store/prefs_store.hpp"
#include "platform/store/prefs_key.hpp"
#include "core/prefs_keys.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void UpgradeLoader::describe(Schema<UpgradeLoader>& s) {
    s.field("enginePower", &UpgradeLoader::enginePower)
        .field("maxSpeed", &UpgradeLoader::maxSpeed)
        .field("brakeUpgrade", &UpgradeLoader::brakeUpgrade)
        .field("truck", &UpgradeLoader::truck);
}

namespace {

// Sets `tunable` from `table` at the level stored under word + TruckID.
void apply(const std::vector<float>& table, const char* word, float& tunable) {
    const PrefsStore& p = PrefsStore::Get();
    const std::string key = prefsKey(word, p.ReadInt(keys::TruckID));
    const int stored = p.ReadInt(key);
    if (table.empty()) {
        logLine("UpgradeLoader: no table for " + std::string(word));
        return;
    }
    // With four entries, a stored 7 becomes 3 and a stored -2 becomes 0. The empty check has to
    // come first: size 0 would give an upper bound of -1, below the lower one, which std::clamp
    // does not allow.
    const int level = std::clamp(stored, 0, static_cast<int>(table.size()) - 1);
    if (level != stored)
        logLine("UpgradeLoader: " + key + " " + std::to_string(stored) + " is beyond its table (0 to " +
                std::to_string(table.size() - 1) + "); level " + std::to_string(level) + " is used");
    tunable = table[static_cast<size_t>(level)];
}

} // namespace

void UpgradeLoader::start() {
    const std::string& scene = engine().activeSceneName();
    if (scene.find("Garage") != std::string::npos || scene.find("Menu") != std::string::npos) return;
    truck = Ref<VehicleController>(gameObject().getComponent<VehicleController>());
    if (!truck) {
        logLine("UpgradeLoader on " + gameObject().name() + ": no vehicle controller");
        return;
    }
    apply(enginePower, keys::Engine, truck->enginePower);
    apply(maxSpeed, keys::Speed, truck->maxSpeed);
    apply(brakeUpgrade, keys::Brake, truck->brakePower);
}

} // namespace hb
