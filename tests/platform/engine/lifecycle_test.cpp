#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace hb::test {
namespace {

using Calls = std::vector<std::string>;

class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, AwakeAndEnableInSceneOrderThenStartOnFirstFrame) {
    load("lifecycle");
    EXPECT_EQ(calls(), (Calls{"A:awake", "A:onEnable", "A1:awake", "A1:onEnable", "C:awake"}));
    calls().clear();
    frames(1);
    EXPECT_EQ(calls(), (Calls{"A:start", "A1:start"}));
    calls().clear();
    frames(1);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Lifecycle, StartWaitsUntilEnabledAndShown) {
    load("lifecycle");
    frames(1);
    calls().clear();
    path("/B")->setActive(true);
    at<Probe>("/C")->setEnabled(true);
    EXPECT_EQ(calls(), (Calls{"B:awake", "B:onEnable", "C:onEnable"}));
    calls().clear();
    frames(1);
    EXPECT_EQ(calls(), (Calls{"B:start", "C:start"}));

    calls().clear();
    path("/A")->setActive(false); // hides A1 as well
    EXPECT_EQ(calls(), (Calls{"A:onDisable", "A1:onDisable"}));
    calls().clear();
    path("/A")->setActive(true);
    frames(1);
    EXPECT_EQ(calls(), (Calls{"A:onEnable", "A1:onEnable"})) << "awake and start run once only";
}

TEST_F(Lifecycle, FramePhasesRunInOrder) {
    load("lifecycle");
    at<Probe>("/A")->recordFrames = true;
    calls().clear();
    frames(1, 0.02);
    EXPECT_EQ(calls(), (Calls{"A:start", "A1:start", "A:fixedUpdate", "A:update", "A:lateUpdate"}));
    calls().clear();
    frames(1, 0.01); // half a fixed step: no fixedUpdate this frame
    EXPECT_EQ(calls(), (Calls{"A:update", "A:lateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtOnceAndFreesAtFrameEnd) {
    load("refs");
    Ref<GameObject> a(path("/A"));
    Ref<Probe> pa(a->getComponent<Probe>());
    frames(1);
    calls().clear();
    a->destroy();
    EXPECT_EQ(calls(), (Calls{"a:onDisable", "a:onDestroy"}));
    EXPECT_FALSE(a);
    EXPECT_FALSE(pa);
    EXPECT_EQ(engine.scene()->findByName("A"), nullptr);
    EXPECT_EQ(at<Probe>("/B")->peer.get(), nullptr) << "B's reference to A's probe reads null";
    frames(1);
    EXPECT_FALSE(pa);
}

TEST_F(Lifecycle, SceneLoadReplacesEverything) {
    load("refs");
    Ref<Probe> kept(at<Probe>("/A"));
    frames(2);
    calls().clear();
    load("empty");
    EXPECT_FALSE(kept) << "class-wide references read null after a load";
    EXPECT_EQ(engine.scene()->objectsInOrder().size(), 1u);
    EXPECT_EQ(engine.activeSceneName(), "empty");
    EXPECT_EQ(calls(), (Calls{"a:onDisable", "a:onDestroy", "b:onDisable", "b:onDestroy"}));
}

TEST_F(Lifecycle, RequestedLoadHappensAtFrameEnd) {
    load("refs");
    engine.loadScene("empty");
    EXPECT_EQ(engine.activeSceneName(), "refs");
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "empty");
    engine.reloadScene();
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "empty");
}

TEST_F(Lifecycle, ComponentsAddedAtRunTimeStartNextFrame) {
    load("empty");
    frames(1);
    calls().clear();
    auto* p = path("/Nothing")->addComponent<Probe>();
    p->label = "late";
    EXPECT_EQ(p->gameObject().name(), "Nothing");
    frames(1);
    // awake ran before the label was set, so only start carries the new label
    EXPECT_EQ(calls().back(), "late:start");
    p->destroy();
    EXPECT_EQ(path("/Nothing")->getComponent<Probe>(), nullptr);
}

} // namespace
} // namespace hb::test
