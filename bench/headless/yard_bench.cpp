/*
 * Brings a headless engine to a settled level through console scripts, then adds cones to the
 * loaded scene or counts its moving bodies. openLevel joins newEngine and enterLevel and hands the
 * engine over only if the whole script succeeded; run, layCones and awakeBodies then work on that
 * engine. Failures come back as false, null or -1, with the reason on stderr or in the caller's
 * error string.
 */
#include "yard_bench.hpp"

#include "app/register_all.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/prefs_store.hpp"

#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <sstream>

namespace hb::bench {

bool run(Engine& engine, const std::string& text) {
    std::istringstream script(text);
    std::ostringstream out, err;
    if (engine.console().runScript(script, out, err) == 0)
        return true;
    std::fprintf(stderr, "script failed: %s\n", err.str().c_str());
    return false;
}

std::unique_ptr<Engine> newEngine() {
    PrefsStore::Install(nullptr);
    auto engine = std::make_unique<Engine>();
    registerAllCommands(engine->console());
    return engine;
}

bool enterLevel(Engine& engine, int level, std::string* error, const std::string& then) {
    // TruckLevelNum is one above the ID: level 0 sets 0 and 1. The extra lines join the same
    // script, so a failure in them also fails the level.
    std::istringstream script("seed 1\n"
                              "prefs set int TruckLevelID " + std::to_string(level) + "\n" +
                              "prefs set int TruckLevelNum " + std::to_string(level + 1) + "\n" +
                              "prefs set int TruckID 0\n"
                              "scene levels\n"
                              "frames 30\n" + then);
    std::ostringstream out, err;
    if (engine.console().runScript(script, out, err) == 0)
        return true;
    if (error)
        *error = err.str();
    return false;
}

std::unique_ptr<Engine> openLevel(int level) {
    auto engine = newEngine();
    std::string error;
    if (enterLevel(*engine, level, &error))
        return engine;
    std::fprintf(stderr, "level %d: %s\n", level, error.c_str());
    return nullptr;
}

int layCones(Engine& engine, int count, std::vector<GameObject*>* laid) {
    Scene& scene = *engine.scene();
    GameObject* truck = scene.findWithTag("Player");
    if (!truck) {
        std::fprintf(stderr, "no truck to place the cones beside\n");
        return -1;
    }
    const glm::vec3 base = truck->transform().position();
    SceneLoader loader(engine.assetDir);
    auto& physics = engine.service<PhysicsSystem>();
    int placed = 0;
    // Rows of 20 spots, 1.2 apart; i = 45 is column 5, row 2, at x -24 and z -21.6 from the truck.
    // A spot with no ground under it is skipped, and the cap of four tries per cone ends the
    // search, so fewer than count may be placed.
    for (int i = 0; placed < count && i < count * 4; ++i) {
        const glm::vec3 top = base + glm::vec3(-18.0f - 1.2f * float(i % 20), 20.0f,
                                               -24.0f + 1.2f * float(i / 20));
        auto hit = physics.raycast(top, {0, -1, 0}, 40.0f);
        if (!hit)
            continue;
        std::string error;
        GameObject* cone = loader.instantiate(scene, "cone", nullptr, error);
        if (!cone) {
            std::fprintf(stderr, "cone: %s\n", error.c_str());
            // Cones made before the failure stay in the scene and in laid.
            return -1;
        }
        cone->transform().setPosition(hit->point + glm::vec3(0, 0.01f, 0));
        if (laid)
            laid->push_back(cone);
        ++placed;
    }
    return placed;
}

int awakeBodies(Engine& engine) {
    btDiscreteDynamicsWorld& world = engine.service<PhysicsSystem>().world().bullet();
    int awake = 0;
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
        const btCollisionObject* o = world.getCollisionObjectArray()[i];
        // Adds 1 for each match. A body that only wants to deactivate still counts as active in
        // Bullet.
        awake += !o->isStaticOrKinematicObject() && o->isActive();
    }
    return awake;
}

} // namespace hb::bench
