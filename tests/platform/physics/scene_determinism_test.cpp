// The same run through the engine (scene file, transforms, the sync around each step,
// events) twice in one process, and against a value pinned per build.
#include <gtest/gtest.h>

#include "physics_probes.hpp"
#include "platform/physics/physics_system.hpp"
#include "world_test_util.hpp"

namespace hb {
namespace {

void addTransform(test::RunHash& hash, const Transform& t) {
    hash.add(Pose{t.position(), t.rotation()});
}

// The sled pushed through the gate into the post, the load dropped on the lift, the
// game moving the gate once on the way; every pose of every frame and every call.
uint64_t sceneRun() {
    Engine e;
    e.assetDir = HB_ASSET_DIR;
    test::registerPhysicsProbes();
    test::physicsCalls().clear();
    std::string error;
    EXPECT_TRUE(e.loadSceneFile(std::string(HB_FIXTURE_DIR) + "/physics/scenes/bodies.json", "bodies", &error)) << error;
    Scene& s = *e.scene();
    test::RunHash hash;
    for (int frame = 0; frame < 360; ++frame) {
        if (frame == 18)
            s.findByPath("/Sled")->getComponent<Rigidbody>()->setVelocity({0, 0, 5});
        if (frame == 120)
            s.findByPath("/Gate")->transform().setPosition({0, 1, 2});
        e.runFrame(1.0 / 60.0);
        for (const char* p : {"/Sled", "/Sled/Nose", "/Load", "/Lift"})
            addTransform(hash, s.findByPath(p)->transform());
    }
    for (const std::string& c : test::physicsCalls())
        hash.add(c.data(), c.size());
    return hash.h;
}

TEST(SceneDeterminism, TheSameRunTwiceGivesTheSameBits) {
    EXPECT_EQ(sceneRun(), sceneRun());
}

TEST(SceneDeterminism, TheRunHashesToItsPinnedValue) {
    const std::string build = HB_BUILD_KIND;
    const uint64_t h = sceneRun();
    if (build == "RelWithDebInfo")
        EXPECT_EQ(h, 0x867b7ab1f693d732ull) << std::hex << h;
    else if (build == "RelWithDebInfo-sanitize")
        EXPECT_EQ(h, 0x867b7ab1f693d732ull) << std::hex << h;
    else
        GTEST_SKIP() << "no pinned value for a " << build << " build; this one gives 0x" << std::hex << h;
}

} // namespace
} // namespace hb
