// A frame with nothing to draw collects and culls only when something in the scene listens
// for onWillRender. Which components listen is kept with the scene's order, so a listener
// added, hidden and shown again, moved or destroyed is seen at the next frame.
#include "render_engine_fixture.hpp"

#include "platform/render/camera.hpp"

#include <sstream>

namespace hb::test {
namespace {

using Names = std::vector<std::string>;

class HeadlessFrameTest : public RenderEngineTest {
  protected:
    void SetUp() override {
        load("registered");
        // The fixture's probes all listen; take them out for a scene nobody listens in.
        const std::vector<Component*> all = engine.scene()->componentsInOrder();
        for (Component* c : all)
            if (c->type()->hasWillRender)
                c->destroy();
        engine.runFrame(1.0 / 60.0);
        at<Camera>("/Corner")->setEnabled(false);
    }
    Names told() {
        OrderProbe::log.clear();
        engine.runFrame(1.0 / 60.0);
        return OrderProbe::log;
    }
    const RenderWork& work() { return rs().lastFrameWork(); }
};

TEST_F(HeadlessFrameTest, CollectsOnlyWhileSomethingListens) {
    ASSERT_FALSE(rs().drawing());
    EXPECT_EQ(told(), Names{});
    EXPECT_EQ(work().drawablesVisited, 0) << "no listener: nothing collected";
    EXPECT_EQ(work().camerasRendered, 1);

    GameObject* c = object("/Rig/C");
    auto* probe = c->addComponent<OrderProbe>();
    EXPECT_EQ(told(), Names{"C"}) << "a listener added at run time";
    EXPECT_GT(work().drawablesVisited, 0);

    struct Case {
        const char* what;
        std::function<void(bool on)> set;
    };
    const Case cases[] = {
        {"its object hidden", [&](bool on) { c->setActive(on); }},
        {"its parent hidden", [&](bool on) { object("/Rig")->setActive(on); }},
        {"moved under a hidden parent",
         [&](bool on) {
             c->transform().setParent(&object(on ? "/Rig" : "/Hidden")->transform(), true);
         }},
        {"the listener disabled", [&](bool on) { probe->setEnabled(on); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.set(false);
        EXPECT_EQ(told(), Names{});
        k.set(true);
        EXPECT_EQ(told(), Names{"C"}) << "told again once shown";
    }

    // Moved through its parent out of the camera's view and back.
    object("/Rig")->transform().setPosition({0, 0, -50});
    EXPECT_EQ(told(), Names{});
    object("/Rig")->transform().setPosition({0, 0, 0});
    EXPECT_EQ(told(), Names{"C"});

    probe->destroy();
    EXPECT_EQ(told(), Names{});
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(work().drawablesVisited, 0) << "the last listener gone: back to no work";
}

} // namespace
} // namespace hb::test

namespace hb::test {
namespace {

class DrawnStatsTest : public DrawnSceneTest {};

TEST_F(DrawnStatsTest, TheStatsCommandCountsWhatWasDrawnAndCulled) {
    load("registered");
    at<Camera>("/Corner")->setEnabled(false);
    object("/Mover")->setActive(false);
    engine.runFrames(2, 1.0 / 60.0);
    EXPECT_EQ(rs().lastFrameStats().objectsDrawn, 4) << "A's two renderers, B and C";
    EXPECT_EQ(rs().lastFrameWork().drawablesCulled, 0);
    object("/Rig/C")->transform().setPosition({0, 0, -20}); // behind the camera
    engine.runFrame(1.0 / 60.0);
    std::istringstream script("stats\n");
    std::ostringstream out, err;
    ASSERT_EQ(engine.console().runScript(script, out, err), 0) << err.str();
    EXPECT_THAT(out.str(), ::testing::HasSubstr("objects drawn 3, culled 1"));
    EXPECT_THAT(out.str(), ::testing::HasSubstr(" fps"));
}

} // namespace
} // namespace hb::test
