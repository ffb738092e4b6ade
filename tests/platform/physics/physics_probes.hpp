#pragma once
// Components that record the physics calls they get, for the engine-level tests.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb::test {

inline std::vector<std::string>& physicsCalls() {
    static std::vector<std::string> c;
    return c;
}

// Logs "label:enter:Other", "label:exit:Other", "label:hit:Tag" (stays are counted) and
// checks the protocol per other collider: no stay or exit before an enter. A body's
// object hears of every pair its colliders make, so the same other may be inside twice.
class ContactProbe : public Component {
  public:
    std::string label = "?";
    int stays = 0;

    static void describe(Schema<ContactProbe>& s) { s.field("label", &ContactProbe::label); }

    void onTriggerEnter(Collider& other) override {
        inside_.insert(&other);
        rec("enter:" + other.gameObject().name());
    }
    void onTriggerStay(Collider& other) override {
        EXPECT_TRUE(inside_.count(&other)) << label << ": stay before enter";
        ++stays;
    }
    void onTriggerExit(Collider& other) override {
        auto it = inside_.find(&other);
        EXPECT_TRUE(it != inside_.end()) << label << ": exit without enter";
        if (it != inside_.end())
            inside_.erase(it);
        rec("exit:" + other.gameObject().name());
    }
    void onCollisionEnter(Collision& c) override {
        rec("hit:" + c.gameObject->tag() + ":" + c.collider->gameObject().name() +
            (c.rigidbody ? ":body" : ":static"));
    }

  private:
    void rec(const std::string& what) { physicsCalls().push_back(label + ":" + what); }
    std::multiset<Collider*> inside_;
};

// Moves its object by `velocity` every fixed step (a kinematic body or a static collider
// that the game moves).
class StepMover : public Component {
  public:
    glm::vec3 velocity{0.0f};
    static void describe(Schema<StepMover>& s) { s.field("velocity", &StepMover::velocity); }
    void fixedUpdate() override { transform().translate(velocity * engine().fixedDeltaTime()); }
};

inline void registerPhysicsProbes() {
    registerPhysicsTypes(TypeRegistry::instance());
    TypeRegistry::instance().add<ContactProbe>("ContactProbe");
    TypeRegistry::instance().add<StepMover>("StepMover");
}

// An engine reading the real prefabs, with scenes from tests/fixtures/physics.
class PhysicsSceneTest : public ::testing::Test {
  protected:
    PhysicsSceneTest() {
        registerPhysicsProbes();
        physicsCalls().clear();
        engine.assetDir = HB_ASSET_DIR;
    }
    void load(const std::string& name) {
        std::string error;
        std::string file = std::string(HB_FIXTURE_DIR) + "/physics/scenes/" + name + ".json";
        ASSERT_TRUE(engine.loadSceneFile(file, name, &error)) << error;
    }
    void frames(int n) { engine.runFrames(n, 1.0 / 60.0); }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    GameObject* path(const std::string& p) { return engine.scene()->findByPath(p); }
    template <class T> T* at(const std::string& p) {
        GameObject* g = path(p);
        EXPECT_TRUE(g) << p;
        return g ? g->getComponent<T>() : nullptr;
    }
    std::vector<std::string> callsOf(const std::string& label) const {
        std::vector<std::string> out;
        for (const auto& c : physicsCalls())
            if (c.rfind(label + ":", 0) == 0)
                out.push_back(c);
        return out;
    }

    Engine engine;
};

} // namespace hb::test
