// The kit's cameras headless, on tests/fixtures/kit_cameras: no GL is started.
#include "platform/engine/engine.hpp"
#include "platform/kit/cameras/camera_switcher.hpp"
#include "platform/kit/cameras/register_kit_camera_types.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs_store.hpp"

#include <gtest/gtest.h>
#include <string>

namespace hb::test {
namespace {

class KitCameraTest : public ::testing::Test {
  protected:
    KitCameraTest() {
        registerRenderTypes(TypeRegistry::instance());
        registerKitCameraTypes(TypeRegistry::instance());
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/kit_cameras";
    }
    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    GameObject* object(const std::string& path) { return engine.scene()->findByPath(path); }
    template <class T> T* at(const std::string& path) { return object(path)->getComponent<T>(); }

    Engine engine;
};

TEST_F(KitCameraTest, SwitcherShowsOneCameraAndObeysItsAllowFlag) {
    load("cameras");
    engine.runFrame(1.0 / 60.0);
    auto* sw = at<CameraSwitcher>("/Switcher");
    auto shown = [&] {
        std::string s;
        for (const char* n : {"/Chase", "/Follow", "/Top"})
            s += object(n)->activeSelf() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "100");
    sw->next();
    EXPECT_EQ(shown(), "010");
    EXPECT_EQ(sw->current(), at<Camera>("/Follow"));
    sw->next();
    sw->next();
    EXPECT_EQ(shown(), "100") << "wraps round";
    sw->previous();
    EXPECT_EQ(shown(), "001");
    sw->setAllowSwitch(false);
    sw->next();
    EXPECT_EQ(shown(), "001") << "the player's button does nothing while switching is off";
    sw->select(4);
    EXPECT_EQ(shown(), "010") << "code may still choose";
}

TEST_F(KitCameraTest, TheChosenCameraIsShownAgainWhenTheSceneLoadsNext) {
    PrefsStore::Install(nullptr);
    for (int retry = 0; retry < 2; ++retry) {
        load("cameras");
        auto* sw = at<CameraSwitcher>("/Switcher");
        sw->prefsKey = "TestChosenCamera";
        engine.runFrame(1.0 / 60.0);
        if (retry == 0) {
            EXPECT_EQ(sw->index, 0);
            sw->previous(); // the top view
            sw->select(1);  // code's own choice is not the player's: not stored
        } else {
            EXPECT_EQ(sw->index, 2);
            EXPECT_TRUE(object("/Top")->activeSelf());
            EXPECT_FALSE(object("/Chase")->activeSelf());
        }
    }
    PrefsStore::Install(nullptr);
}

TEST_F(KitCameraTest, AStoredChoiceTheSceneCannotShowLeavesTheScenesOwn) {
    // 3: stored where a fourth camera was chosen; the others from a damaged store.
    for (int stored : {3, -1, 1000}) {
        PrefsStore::Install(nullptr);
        PrefsStore::Get().WriteInt("TestChosenCamera", stored);
        load("cameras");
        at<CameraSwitcher>("/Switcher")->prefsKey = "TestChosenCamera";
        engine.runFrame(1.0 / 60.0);
        EXPECT_EQ(at<CameraSwitcher>("/Switcher")->index, 0) << stored;
        EXPECT_TRUE(object("/Chase")->activeSelf()) << stored;
        EXPECT_FALSE(object("/Follow")->activeSelf()) << stored;
    }
    PrefsStore::Install(nullptr);
}

TEST_F(KitCameraTest, FollowAndTopDownCamerasHoldTheirPlaces) {
    load("cameras");
    engine.runFrame(1.0 / 60.0);
    object("/Follow")->setActive(true);
    object("/Top")->setActive(true);
    GameObject* truck = object("/Truck");
    truck->transform().setEulerAngles(glm::vec3(0, 90, 0));
    engine.runFrames(400, 1.0 / 60.0);
    // The offset (0, 4, -9) turns with the truck's heading: 9 m behind is -X now.
    glm::vec3 p = object("/Follow")->transform().position();
    EXPECT_NEAR(p.x, -9.0f, 0.05f);
    EXPECT_NEAR(p.y, 4.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);

    // The top view frames the bay and the truck: centred between them, as high as needed.
    Transform& top = object("/Top")->transform();
    EXPECT_NEAR(top.position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(top.position().z, 10.0f, 1e-3f);
    EXPECT_GE(top.position().y, 30.0f);
    const float halfView = top.position().y * std::tan(glm::radians(30.0f));
    EXPECT_GT(halfView, glm::length(glm::vec2(5, 10)) + 5.0f);
    truck->transform().setPosition(glm::vec3(60, 0, 20)); // far off: the view rises and follows
    engine.runFrame(1.0 / 60.0);
    EXPECT_NEAR(top.position().x, 35.0f, 1e-3f);
    EXPECT_GT(top.position().y * std::tan(glm::radians(30.0f)), 25.0f + 5.0f);
    EXPECT_NEAR(top.forward().y, -1.0f, 1e-4f);
    EXPECT_NEAR(top.up().x, 1.0f, 1e-3f) << "yaw 90 turns the picture";

    // Where framing both would take it past its far plane, it stops below it: from above
    // that, not even the ground is drawn.
    object("/Top")->getComponent<Camera>()->farClipPlane = 120.0f;
    truck->transform().setPosition(glm::vec3(400, 0, 20));
    engine.runFrame(1.0 / 60.0);
    EXPECT_LE(top.position().y, 120.0f);
    EXPECT_GT(top.position().y, 100.0f);
}

} // namespace
} // namespace hb::test
