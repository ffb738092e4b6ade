#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "engine_fixture.hpp"

namespace hb::test {
namespace {

using Calls = std::vector<std::string>;

// A probe whose calls can do something to the scene, as game components do.
class Hooked : public Probe {
  public:
    std::function<void(Hooked&)> whenEnabled, whenDisabled, whenDestroyed, whenUpdated;
    static void describe(Schema<Hooked>&) {}
    void update() override {
        Probe::update();
        if (whenUpdated) whenUpdated(*this);
    }
    void onEnable() override {
        Probe::onEnable();
        if (whenEnabled) whenEnabled(*this);
    }
    void onDisable() override {
        Probe::onDisable();
        if (whenDisabled) whenDisabled(*this);
    }
    void onDestroy() override {
        Probe::onDestroy();
        if (whenDestroyed) whenDestroyed(*this);
    }
};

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

// Calls that destroy, hide or create while the engine is already destroying or
// showing: every component still gets each call once, and nothing dangles.
TEST_F(Lifecycle, CallsThatChangeTheSceneWhileItIsChanging) {
    TypeRegistry::instance().add<Hooked>("Hooked");
    load("empty");
    Scene& s = *engine.scene();
    auto hooked = [&](GameObject* g, const char* label) {
        auto* h = g->addComponent<Hooked>();
        h->label = label;
        return h;
    };
    frames(1);

    // onDisable destroys the component's own object, or the component itself.
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object" : "component");
        Hooked* h = hooked(s.createObject("X"), "h");
        h->whenDisabled = [wholeObject](Hooked& self) {
            if (wholeObject) self.gameObject().destroy();
            else self.destroy();
        };
        calls().clear();
        h->destroy();
        EXPECT_EQ(calls(), (Calls{"h:onDisable", "h:onDestroy"}));
        frames(1);
    }

    // A child's onDisable destroys its parent, which is being destroyed already.
    GameObject* parent = s.createObject("P");
    GameObject* child = s.createObject("C", parent);
    hooked(parent, "p");
    hooked(child, "c")->whenDisabled = [parent](Hooked&) { parent->destroy(); };
    calls().clear();
    parent->destroy();
    EXPECT_EQ(calls(), (Calls{"c:onDisable", "c:onDestroy", "p:onDisable", "p:onDestroy"}));
    frames(1);

    // An onDestroy destroys a later sibling; an onDisable hangs a new child on the dying object.
    GameObject* g = s.createObject("G");
    Hooked* first = hooked(g, "first");
    Ref<Hooked> second(hooked(g, "second"));
    Ref<GameObject> orphan;
    first->whenDestroyed = [second](Hooked&) { second->destroy(); };
    first->whenDisabled = [&](Hooked& self) {
        orphan = s.createObject("Orphan", &self.gameObject());
    };
    calls().clear();
    g->destroy();
    EXPECT_EQ(calls(),
              (Calls{"first:onDisable", "second:onDisable", "first:onDestroy", "second:onDestroy"}));
    EXPECT_FALSE(orphan) << "a child created on a dying object goes with it";
    frames(1);
    EXPECT_EQ(s.findByName("Orphan"), nullptr);

    // Reparenting onto a destroyed object is refused.
    GameObject* doomed = s.createObject("Doomed");
    GameObject* mover = s.createObject("Mover");
    doomed->destroy();
    EXPECT_FALSE(mover->transform().setParent(&doomed->transform()));
    frames(1);
    EXPECT_EQ(mover->transform().parent(), nullptr);

    // The first component's onEnable hides the object again: the second is never woken.
    GameObject* flicker = s.createObject("F");
    flicker->setActive(false);
    hooked(flicker, "f1")->whenEnabled = [](Hooked& self) { self.gameObject().setActive(false); };
    hooked(flicker, "f2");
    calls().clear();
    flicker->setActive(true);
    EXPECT_EQ(calls(), (Calls{"f1:awake", "f1:onEnable", "f1:onDisable"}));
}

TEST_F(Lifecycle, ALoadAskedForAtOnceDuringAFrameWaitsForItsEnd) {
    TypeRegistry::instance().add<Hooked>("Hooked");
    load("refs");
    auto* h = path("/A")->addComponent<Hooked>();
    h->label = "h";
    h->whenUpdated = [this](Hooked&) {
        std::string error;
        EXPECT_TRUE(engine.loadSceneNow("empty", &error)) << error;
        EXPECT_EQ(engine.activeSceneName(), "refs") << "the frame's objects are still in use";
    };
    // What the old scene's onDestroy builds goes with it and never wakes.
    h->whenDestroyed = [](Hooked& self) {
        self.gameObject().scene().createObject("Ghost")->addComponent<Probe>()->label = "ghost";
    };
    calls().clear();
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "empty");
    EXPECT_EQ(calls(), (Calls{"a:start", "b:start", "h:start", "a:onDisable", "h:onDisable",
                              "a:onDestroy", "h:onDestroy", "b:onDisable", "b:onDestroy"}));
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

// Whatever a call switches on or off takes effect for the rest of the same phase, in scene
// order: what is switched on later in the order gets its call this frame, what the phase has
// passed waits for the next one, and what is switched off gets none.
TEST_F(Lifecycle, SwitchesMadeDuringAPhaseTakeEffectForTheRestOfIt) {
    TypeRegistry::instance().add<Hooked>("Hooked");
    load("empty");
    Scene& s = *engine.scene();
    std::map<std::string, Hooked*> h;
    for (const char* name : {"passed", "switcher", "off", "plain", "on", "shown"}) {
        h[name] = s.createObject(name)->addComponent<Hooked>();
        h[name]->label = name;
        h[name]->recordFrames = true;
    }
    frames(1); // every one started
    h["passed"]->setEnabled(false);
    h["on"]->setEnabled(false);
    h["shown"]->gameObject().setActive(false);
    bool once = true;
    h["switcher"]->whenUpdated = [&](Hooked&) {
        if (!std::exchange(once, false))
            return;
        h["passed"]->setEnabled(true);
        h["off"]->setEnabled(false);
        h["on"]->setEnabled(true);
        h["shown"]->gameObject().setActive(true);
        s.createObject("new")->addComponent<Hooked>()->label = "new";
    };
    calls().clear();
    frames(1);
    Calls frame;
    for (const std::string& c : calls())
        if (c.ends_with(":update") || c.ends_with(":lateUpdate"))
            frame.push_back(c);
    EXPECT_EQ(frame, (Calls{"switcher:update", "plain:update", "on:update", "shown:update",
                            "passed:lateUpdate", "switcher:lateUpdate", "plain:lateUpdate",
                            "on:lateUpdate", "shown:lateUpdate"}));
}

// An idle component is passed by in every per-frame walk and keeps its other calls; woken
// during a phase, it is called in that phase if its turn is still to come.
TEST_F(Lifecycle, IdleComponentsSitOutTheFramesUntilWoken) {
    TypeRegistry::instance().add<Hooked>("Hooked");
    load("empty");
    Scene& s = *engine.scene();
    std::map<std::string, Hooked*> h;
    for (const char* name : {"early", "switcher", "later", "dozer"}) {
        h[name] = s.createObject(name)->addComponent<Hooked>();
        h[name]->label = name;
        h[name]->recordFrames = true;
    }
    frames(1); // every one started
    h["early"]->setIdle(true);
    h["later"]->setIdle(true);
    auto perFrame = [] {
        Calls out;
        for (const std::string& c : calls())
            if (c.ends_with("pdate"))
                out.push_back(c);
        calls().clear();
        return out;
    };
    calls().clear();
    frames(3, 0.02); // a fixed step in every frame
    EXPECT_EQ(perFrame(), (Calls{"switcher:fixedUpdate", "dozer:fixedUpdate", "switcher:update",
                                 "dozer:update", "switcher:lateUpdate", "dozer:lateUpdate",
                                 "switcher:fixedUpdate", "dozer:fixedUpdate", "switcher:update",
                                 "dozer:update", "switcher:lateUpdate", "dozer:lateUpdate",
                                 "switcher:fixedUpdate", "dozer:fixedUpdate", "switcher:update",
                                 "dozer:update", "switcher:lateUpdate", "dozer:lateUpdate"}));
    h["early"]->setEnabled(false);
    h["early"]->setEnabled(true);
    EXPECT_EQ(calls(), (Calls{"early:onDisable", "early:onEnable"})) << "its other calls come";
    calls().clear();
    h["switcher"]->whenUpdated = [&](Hooked&) {
        h["early"]->setIdle(false);
        h["later"]->setIdle(false);
        h["dozer"]->setIdle(true);
        h["switcher"]->whenUpdated = nullptr;
    };
    frames(1, 0.02);
    EXPECT_EQ(perFrame(), (Calls{"switcher:fixedUpdate", "dozer:fixedUpdate", "switcher:update",
                                 "later:update", "early:lateUpdate", "switcher:lateUpdate",
                                 "later:lateUpdate"}));
    frames(1, 0.02);
    EXPECT_EQ(perFrame(), (Calls{"early:fixedUpdate", "switcher:fixedUpdate", "later:fixedUpdate",
                                 "early:update", "switcher:update", "later:update",
                                 "early:lateUpdate", "switcher:lateUpdate", "later:lateUpdate"}));
}

} // namespace
} // namespace hb::test
