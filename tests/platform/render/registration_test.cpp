// The render system works from what registered with it: these cases change that set in the
// ways a game does (hiding, showing, creating, disabling mid-frame) and check the frame sees
// exactly what the scene holds, in scene order.
#include "render_engine_fixture.hpp"

#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace hb::test {
namespace {

using Names = std::vector<std::string>;

class RegisteredTest : public RenderEngineTest {
  protected:
    void SetUp() override {
        load("registered");
        OrderProbe::log.clear();
    }
    // The objects the main camera told, in order, over one frame.
    Names mainCameraOrder() {
        at<Camera>("/Corner")->setEnabled(false);
        OrderProbe::log.clear();
        engine.runFrame(1.0 / 60.0);
        at<Camera>("/Corner")->setEnabled(true);
        return OrderProbe::log;
    }
    const RenderWork& work() { return rs().lastFrameWork(); }
};

TEST_F(RegisteredTest, HiddenAndShownAgainTakesItsPlaceInSceneOrder) {
    ASSERT_EQ(mainCameraOrder(), (Names{"A", "B", "C"}));
    struct Case {
        const char* what;
        std::function<void(bool shown)> set;
        Names whileOff;
    };
    const Case cases[] = {
        {"object hidden", [&](bool on) { object("/Rig/B")->setActive(on); }, {"A", "C"}},
        {"renderer disabled", [&](bool on) { at<MeshRenderer>("/Rig/B")->setEnabled(on); },
         {"A", "C"}},
        {"parent hidden", [&](bool on) { object("/Rig")->setActive(on); }, {}},
        {"first hidden", [&](bool on) { object("/Rig/A")->setActive(on); }, {"B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(false);
        EXPECT_EQ(mainCameraOrder(), c.whileOff);
        c.set(true);
        EXPECT_EQ(mainCameraOrder(), (Names{"A", "B", "C"})) << "back where the scene has it";
    }
}

TEST_F(RegisteredTest, AMovedObjectIsDrawnInItsNewPlaceInSceneOrder) {
    // C becomes a child of A: depth first, it now comes before B.
    object("/Rig/C")->transform().setParent(&object("/Rig/A")->transform(), true);
    EXPECT_EQ(mainCameraOrder(), (Names{"A", "C", "B"}));
}

TEST_F(RegisteredTest, ARendererCreatedDuringAFrameIsDrawnInSceneOrder) {
    auto* probe = at<MidFrameProbe>("/Rig/B");
    // Made in update: this frame's render phase already has it, right after its parent.
    probe->inUpdate = MidFrameProbe::Act::SpawnChild;
    EXPECT_EQ(mainCameraOrder(), (Names{"A", "B", "Spawned", "C"}));
    object("/Rig/B/Spawned")->destroy();
    engine.runFrame(1.0 / 60.0);

    // Made while the camera is telling objects it will draw them: that camera's list was
    // made already, the next one (and the next frame) has it.
    probe->inWillRender = MidFrameProbe::Act::SpawnChild;
    OrderProbe::log.clear();
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(OrderProbe::log, (Names{"A", "B", "C", "A", "B", "Spawned", "C"}))
        << "the main camera first, then the corner camera";
}

TEST_F(RegisteredTest, ACameraStoppedMidFrameDrawsNoMore) {
    struct Case {
        const char* what;
        MidFrameProbe::Act act;
    };
    const Case cases[] = {
        {"disabled", MidFrameProbe::Act::DisableCamera},
        {"hidden", MidFrameProbe::Act::HideCamera},
        {"destroyed", MidFrameProbe::Act::DestroyCamera},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("registered");
        auto* probe = at<MidFrameProbe>("/Rig/B");
        auto* seen = at<WillRenderProbe>("/Rig/B");
        probe->camera = Ref<Camera>(at<Camera>("/Corner"));
        // While the main camera (depth 0) tells B, B stops the corner camera (depth 1).
        probe->inWillRender = c.act;
        engine.runFrame(1.0 / 60.0);
        EXPECT_EQ(seen->seenBy, Names{"Main"});
        EXPECT_EQ(work().camerasRendered, 1);
        engine.runFrame(1.0 / 60.0);
        EXPECT_EQ(work().camerasVisited, 1) << "only the main camera is registered";
    }
}

TEST_F(RegisteredTest, TheMainCameraIsTheFirstEnabledOneTagged) {
    EXPECT_EQ(Camera::main(), at<Camera>("/Main"));
    object("/Corner")->setTag("MainCamera");
    at<Camera>("/Main")->setEnabled(false);
    EXPECT_EQ(Camera::main(), at<Camera>("/Corner"));
    at<Camera>("/Main")->setEnabled(true);
    EXPECT_EQ(Camera::main(), at<Camera>("/Main")) << "first in scene order";
    object("/Main")->setActive(false);
    object("/Corner")->setTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RegisteredTest, TheFrameVisitsOnlyWhatIsShownAndNeverWalksTheScene) {
    engine.runFrame(1.0 / 60.0);
    // Two cameras, five renderers shown (two on A, then B, C, Rider); the hidden object's
    // three components are nowhere.
    EXPECT_EQ(work().objectsVisited, 0);
    EXPECT_EQ(work().componentsVisited, 0);
    EXPECT_EQ(work().camerasVisited, 2);
    EXPECT_EQ(work().camerasRendered, 2);
    // Without pixels only objects with a listener are collected: A's two renderers, B, C;
    // the Rider has none.
    EXPECT_EQ(work().drawablesVisited, 2 * 4);
    EXPECT_EQ(work().lightsVisited, 0);
    // Only classes that override onWillRender are called: A's probe, B's three, C's one.
    EXPECT_EQ(work().willRenderCalls, 2 * (1 + 3 + 1)) << "A is told once per camera";
    object("/Hidden")->setActive(true);
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(work().camerasVisited, 3);
    EXPECT_EQ(work().lightsVisited, 1);
    EXPECT_EQ(work().drawablesVisited, 3 * 4) << "the shown object's renderer has no listener";
    object("/Hidden")->destroy();
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(work().camerasVisited, 2);
    EXPECT_EQ(work().lightsVisited, 0);
    EXPECT_EQ(work().drawablesVisited, 2 * 4);
}

class DrawnRegisteredTest : public DrawnSceneTest {};

TEST_F(DrawnRegisteredTest, AChildIsDrawnWhereItsMovedParentTakesIt) {
    load("registered");
    object("/Rig")->setActive(false);
    const glm::vec3 background(0, 0, 1), rider(1, 1, 0);
    EXPECT_THAT(centre(frame()), NearColor(background)) << "the parent holds it off to the side";
    Transform& mover = object("/Mover")->transform();
    mover.setPosition(glm::vec3(0, 0, 0));
    EXPECT_THAT(centre(frame()), NearColor(background)) << "5 m behind the camera";
    // Turned round, the parent swings the child (5 m behind it) in front of the camera.
    mover.setEulerAngles(glm::vec3(0, 180, 0));
    EXPECT_THAT(centre(frame()), NearColor(rider));
    mover.setPosition(glm::vec3(30, 0, 0));
    EXPECT_THAT(centre(frame()), NearColor(background));
    mover.setPosition(glm::vec3(0, 0, 0));
    EXPECT_THAT(centre(frame()), NearColor(rider)) << "and back again";
}

TEST_F(DrawnRegisteredTest, ADisabledLightLightsNothing) {
    load("lamp");
    auto* lamp = at<Light>("/Lamp");
    const glm::vec3 lit = centre(frame());
    EXPECT_GT(lit.r, 0.3f) << "the lamp lights the box";
    lamp->setEnabled(false);
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(0))) << "no light, no ambient: black";
    lamp->setEnabled(true);
    EXPECT_THAT(centre(frame()), NearColor(lit));
    object("/Lamp")->setActive(false);
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(0))) << "a hidden lamp is off too";
}

} // namespace
} // namespace hb::test
