// Every truck the player can drive carries a mirror on each side of the cab that shows the
// road behind, and nothing in them touches the physics.
#include <gtest/gtest.h>

#include "app/register_all.hpp"
#include "driving/MirrorReflection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {
namespace {

class SideMirrors : public ::testing::TestWithParam<const char*> {
  protected:
    SideMirrors() {
        static const bool registered = (registerAllTypes(), true);
        (void)registered;
        PrefsStore::Install(nullptr);
        engine.assetDir = HB_ASSET_DIR;
    }
    ~SideMirrors() override { PrefsStore::Install(nullptr); }
    Engine engine;
};

TEST_P(SideMirrors, TwoMirrorsFaceBackwardsAndReflectWithoutLayer4) {
    std::string error;
    ASSERT_TRUE(engine.loadSceneFile(HB_SIDE_MIRROR_SCENE, "side_mirrors", &error)) << error;
    GameObject* truck =
        SceneLoader(engine.assetDir).instantiate(*engine.scene(), GetParam(), nullptr, error);
    ASSERT_NE(truck, nullptr) << error;
    engine.runFrames(2, 0.02);
    Camera* viewer = engine.scene()->findByPath("/Main")->getComponent<Camera>();
    ASSERT_TRUE(truck && viewer);

    std::vector<MirrorReflection*> mirrors;
    for (GameObject* g : engine.scene()->objectsInOrder())
        if (auto* m = g->getComponent<MirrorReflection>())
            mirrors.push_back(m);
    ASSERT_EQ(mirrors.size(), 2u);
    const glm::vec3 right = truck->transform().right();
    const glm::vec3 centre = truck->transform().position();
    float sides = 0.0f;
    for (MirrorReflection* m : mirrors) {
        GameObject& g = m->gameObject();
        SCOPED_TRACE(g.name());
        sides += glm::dot(g.transform().position() - centre, right) > 1.2f ? 1.0f : -1.0f;
        EXPECT_LT(glm::dot(g.transform().up(), truck->transform().forward()),
                  -0.99f); // faces the road behind
        EXPECT_LE(m->m_TextureSize, 256);
        EXPECT_EQ(g.layer(), 4); // a mirror never shows in the other one
        EXPECT_EQ(g.getComponent<Collider>(), nullptr);
        // Each mirror has a material of its own, so one mirror's picture does not replace the
        // other's.
        auto* renderer = g.getComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
        EXPECT_EQ(renderer->sharedMaterials().front()->getTexture("_ReflectionTex"),
                  m->reflectionTexture());

        Camera* reflection = m->reflectionCameraFor(*viewer);
        ASSERT_NE(reflection, nullptr);
        EXPECT_EQ(reflection->cullingMask & (1 << 4), 0);
    }
    EXPECT_EQ(sides, 0.0f); // one on each side of the cab
    EXPECT_NE(mirrors[0]->reflectionTexture(), mirrors[1]->reflectionTexture());
}

INSTANTIATE_TEST_SUITE_P(EveryTruck, SideMirrors,
                         ::testing::Values("truck0", "truck1", "truck2", "truck3", "truck_open"));

} // namespace
} // namespace hb
