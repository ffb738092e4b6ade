// The scene order is followed through changes instead of built afresh each time; whatever
// happens, it must be the order a walk from the roots gives.
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "platform/engine/scene_loader.hpp"

namespace hb::test {
namespace {

class SceneOrder : public EngineTest {
  protected:
    void SetUp() override {
        load("order");
        scene = engine.scene();
        scene->objectsInOrder();
    }
    // The kept order against a fresh walk: objects, components, each frame call's list, and
    // order numbers rising along the components.
    void expectWalkedOrder(const std::string& after) {
        SCOPED_TRACE(after);
        const Scene::WalkedOrder walked = scene->walkOrder();
        EXPECT_EQ(scene->objectsInOrder(), walked.objects);
        EXPECT_EQ(scene->componentsInOrder(), walked.components);
        using Call = Scene::FrameCall;
        for (Call call : {Call::Fixed, Call::Update, Call::Late, Call::WillRender}) {
            std::vector<Component*> want;
            for (Component* c : walked.components) {
                const TypeInfo* t = c->type();
                const bool has = call == Call::Fixed    ? t->hasFixedUpdate
                                 : call == Call::Update ? t->hasUpdate
                                 : call == Call::Late   ? t->hasLateUpdate
                                                        : t->hasWillRender;
                if (has) want.push_back(c);
            }
            EXPECT_EQ(scene->componentsWith(call), want) << "frame call " << int(call);
        }
        const auto& comps = scene->componentsInOrder();
        for (size_t i = 1; i < comps.size(); ++i)
            ASSERT_LT(comps[i - 1]->sceneOrder(), comps[i]->sceneOrder()) << "at " << i;
    }
    // Runs a change and checks the order after it, and whether it was built afresh.
    void change(const std::string& what, bool rebuilt, const std::function<void()>& f) {
        const uint64_t before = scene->orderRebuilds();
        f();
        expectWalkedOrder(what);
        EXPECT_EQ(scene->orderRebuilds() - before, rebuilt ? 1u : 0u) << what;
    }
    GameObject* add(const std::string& name, GameObject* parent) {
        GameObject* g = scene->createObject(name, parent);
        g->addComponent<Probe>()->label = name;
        g->addComponent<Counter>();
        return g;
    }
    Scene* scene = nullptr;
};

TEST_F(SceneOrder, FollowsAddsRemovesAndMovesAsAWalkWouldSeeThem) {
    expectWalkedOrder("load");
    change("a new root with components", false, [&] { add("Debris", nullptr); });
    change("a child added in the middle of the scene", false, [&] { add("Mark", path("/Truck/Wheel")); });
    change("a component added to an object in the first root", false,
           [&] { path("/Gate")->addComponent<Probe>(); });
    change("a component on an object that had none", false,
           [&] { path("/Truck/Bare")->addComponent<Counter>(); });
    change("a subtree destroyed", false, [&] { path("/Truck/Cab")->destroy(); });
    change("one component destroyed", false, [&] { path("/Gate")->getComponent<Counter>()->destroy(); });
    // The way a skid mark goes: made under a wheel, left on the ground as a root, gone later.
    change("a child moved out to the root", false,
           [&] { path("/Truck/Wheel/Mark")->transform().setParent(nullptr); });
    change("hidden and shown again", false, [&] {
        path("/Yard")->setActive(false);
        path("/Yard/Lamp")->setActive(true);
        path("/Yard")->setActive(true);
    });
    change("several changes before the next look", false, [&] {
        path("/Mark")->destroy();
        add("Spark", path("/Yard/Cone"));
        add("Smoke", nullptr);
        path("/Truck")->addComponent<Probe>();
    });
    change("a frame with garbage freed", false, [&] {
        path("/Smoke")->destroy();
        frames(1);
        add("Smoke", nullptr); // may reuse the freed memory
    });
    change("a root moved under another object", true,
           [&] { path("/Sky")->transform().setParent(&path("/Yard")->transform()); });
    change("an object moved between parents", true,
           [&] { path("/Yard/Cone")->transform().setParent(&path("/Truck")->transform()); });
    change("many roots made at once", true, [&] {
        for (int i = 0; i < 80; ++i) add("Crate", nullptr);
    });
    change("many destroyed at once", true, [&] {
        for (GameObject* g : std::vector<GameObject*>(scene->objectsInOrder()))
            if (g->name() == "Crate") g->destroy();
    });
    change("added under a subtree again and again", false, [&] {
        for (int i = 0; i < 40; ++i) {
            add("Mark", path("/Truck/Wheel"));
            scene->objectsInOrder();
        }
    });
}

// Lists kept sorted by order number need sorting again only when things changed places.
TEST_F(SceneOrder, TheReorderStampMovesOnlyWhenThingsChangePlaces) {
    const uint64_t start = scene->reorderStamp();
    add("Debris", path("/Truck/Wheel"));
    path("/Gate")->destroy();
    EXPECT_EQ(scene->reorderStamp(), start);
    path("/Truck/Wheel/Debris")->transform().setParent(nullptr);
    const uint64_t moved = scene->reorderStamp();
    EXPECT_NE(moved, start);
    path("/Yard")->transform().setParent(&path("/Sky")->transform());
    EXPECT_NE(scene->reorderStamp(), moved);
}

// A prefab instantiated under an object of a live scene, then destroyed: the components it
// brought get their frame calls and then none.
TEST_F(SceneOrder, AnInstanceUnderALiveObjectIsCalledAndThenForgotten) {
    std::string error;
    GameObject* inst = SceneLoader(engine.assetDir).instantiate(*scene, "cone", path("/Truck/Wheel"), error);
    if (!inst)
        GTEST_SKIP() << "no cone prefab: " << error;
    expectWalkedOrder("instantiated");
    frames(2);
    inst->destroy();
    frames(1);
    expectWalkedOrder("destroyed");
}

} // namespace
} // namespace hb::test
