// The same run through the engine (scene file, transforms, the sync around each step,
// events) twice in one process, and against a value pinned per build.
#include <gtest/gtest.h>

#include "physics_probes.hpp"
#include "platform/physics/physics_system.hpp"

namespace hb {
namespace {

struct Hash {
    uint64_t h = 1469598103934665603ull;
    void add(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    void add(const Transform& t) {
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        add(&p, sizeof p);
        add(&q, sizeof q);
    }
};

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
    Hash hash;
    for (int frame = 0; frame < 360; ++frame) {
        if (frame == 18)
            s.findByPath("/Sled")->getComponent<Rigidbody>()->setVelocity({0, 0, 5});
        if (frame == 120)
            s.findByPath("/Gate")->transform().setPosition({0, 1, 2});
        e.runFrame(1.0 / 60.0);
        for (const char* p : {"/Sled", "/Sled/Nose", "/Load", "/Lift"})
            hash.add(s.findByPath(p)->transform());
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
