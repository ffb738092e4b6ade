#include "driving/SkidMarks.hpp"

#include "driving_fixture.hpp"
#include "platform/kit/route/register_kit_route_types.hpp"
#include "platform/kit/route/skid_trail.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_system.hpp"

namespace hb::test {
namespace {

// The wheel reads the slip the test sets, on the surface the test picks (none: in the air).
class ScriptedSkidMarks : public SkidMarks {
  public:
    float slip = 0.0f;
    Ref<GameObject> surface;
    static void describe(Schema<ScriptedSkidMarks>& s) {
        s.field("CorrespondingCollider", &SkidMarks::CorrespondingCollider)
            .field("skidMarkTemplate", &SkidMarks::skidMarkTemplate)
            .field("roadFX", &SkidMarks::roadFX)
            .field("surface", &ScriptedSkidMarks::surface);
    }

  protected:
    bool groundHit(WheelCollider& wheel, WheelHit& hit) const override {
        GameObject* g = surface.get();
        if (!g)
            return false;
        hit.collider = g->getComponent<Collider>();
        hit.sidewaysSlip = slip;
        hit.point = wheel.transform().position() - glm::vec3(0, 0.8f, 0);
        return true;
    }
};

class SkidTest : public DrivingTest {
  protected:
    SkidTest() {
        registerKitRouteTypes(TypeRegistry::instance());
        TypeRegistry::instance().add<ScriptedSkidMarks>("ScriptedSkidMarks");
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/routes";
    }
    void SetUp() override {
        load("skid");
        frames(1);
        wheel = at<ScriptedSkidMarks>("/Truck/Wheel");
        ASSERT_TRUE(wheel);
    }
    // One frame at this slip.
    void at_(float slip) {
        wheel->slip = slip;
        frames(1);
    }
    void slide(float slip, int n) {
        for (int i = 0; i < n; ++i)
            at_(slip);
    }
    void moveWheel(float dz) { path("/Truck")->transform().translate({0, 0, dz}); }
    std::vector<GameObject*> marks() {
        std::vector<GameObject*> out;
        for (GameObject* g : engine.scene()->objectsInOrder())
            if (g->name() == "skid")
                out.push_back(g);
        return out;
    }
    ScriptedSkidMarks* wheel = nullptr;
};

TEST_F(SkidTest, ASlideStartsAboveOnSlipHoldsBetweenAndEndsAtOffSlip) {
    struct Step {
        float slip;
        bool skiding;
        int marks;
    } steps[] = {{0.0f, false, 0},  {0.05f, false, 0}, {0.08f, true, 1},  {0.03f, true, 1},
                 {0.08f, true, 1},  {0.02f, true, 1},  {0.01f, false, 1}, {0.05f, false, 1},
                 {0.071f, true, 2}, {-0.5f, true, 2},  {0.0f, false, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.slip);
        at_(s.slip);
        EXPECT_EQ(wheel->skiding, s.skiding);
        EXPECT_EQ(static_cast<int>(marks().size()), s.marks);
    }
}

TEST_F(SkidTest, TheMarkFollowsTheSlidingWheelAndStaysWhereTheSlideLeftIt) {
    at_(0.08f);
    GameObject* mark = wheel->skid.get();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->name(), "skid");
    EXPECT_EQ(mark->transform().parent(), &wheel->transform()); // rides with the wheel at first
    for (int i = 0; i < 5; ++i) {
        moveWheel(0.5f);
        at_(0.08f);
    }
    EXPECT_EQ(mark->transform().parent(), nullptr); // left on the ground
    const glm::vec3 last = mark->transform().position();
    EXPECT_NEAR(last.z, 2.5f, 1e-4f);
    EXPECT_NEAR(last.y, 0.2f, 1e-4f); // on the ground under the wheel

    moveWheel(0.5f);
    at_(0.03f); // between the thresholds: the slide goes on, the mark stays put
    EXPECT_TRUE(wheel->skiding);
    EXPECT_EQ(mark->transform().position(), last);
    moveWheel(0.5f);
    at_(0.08f); // back above: the same mark jumps to the wheel
    EXPECT_EQ(wheel->skid.get(), mark);
    EXPECT_NEAR(mark->transform().position().z, 3.5f, 1e-4f);
    EXPECT_EQ(marks().size(), 1u);
    // The strip has drawn the way the wheel went.
    EXPECT_GE(mark->getComponent<SkidTrail>()->pointCount(), 5u);
}

TEST_F(SkidTest, TwoSlidesLeaveTwoMarks) {
    slide(0.2f, 3);
    slide(0.0f, 3);
    slide(0.2f, 3);
    const auto m = marks();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NE(m[0], m[1]);
}

TEST_F(SkidTest, TheRoadEffectNeedsTheExactRoadTag) {
    at_(0.2f);
    ASSERT_NE(wheel->road.get(), nullptr);
    GameObject* dust = wheel->road.get();
    at_(0.0f);
    wheel->surface = path("/Patch"); // tagged "road"
    at_(0.2f);
    EXPECT_EQ(wheel->marksSpawned(), 3); // two marks and the first slide's dust
    EXPECT_EQ(wheel->road.get(), dust);  // still the last road effect
}

TEST_F(SkidTest, AWheelInTheAirEndsTheSlide) {
    at_(0.2f);
    wheel->surface = {};
    at_(0.2f);
    EXPECT_FALSE(wheel->skiding);
}

TEST_F(SkidTest, AMarkThatCannotBeMadeIsNotRetriedEveryFrame) {
    wheel->skidMarkTemplate = "no_such_mark";
    newLog();
    slide(0.2f, 30);
    const auto lines = newLog();
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(wheel->skiding);
    EXPECT_TRUE(marks().empty());
}

TEST_F(SkidTest, MarksFadeAwayAndOnlySoManyLive) {
    at_(0.2f);
    GameObject* ribbon = wheel->skid->getComponent<SkidTrail>()->ribbon.get();
    ASSERT_NE(ribbon, nullptr);
    at_(0.0f);
    frames(40); // a second at full strength...
    EXPECT_EQ(marks().size(), 1u);
    frames(80); // ...and one to fade
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(SkidTrail::aliveCount(), 0);

    const int cap = SkidTrail::maxAlive;
    SkidTrail::maxAlive = 3;
    for (int i = 0; i < 6; ++i) {
        slide(0.2f, 2);
        slide(0.0f, 2);
    }
    EXPECT_EQ(SkidTrail::aliveCount(), 3);
    EXPECT_EQ(marks().size(), 3u);
    SkidTrail::maxAlive = cap;
}

// Headless nothing looks at the strip, so it is built only once GL can draw it, and then from
// every point the mark recorded meanwhile.
TEST_F(SkidTest, TheStripIsBuiltFromAllPointsOnceGlCanDrawIt) {
    at_(0.2f);
    SkidTrail* trail = wheel->skid->getComponent<SkidTrail>();
    for (int i = 0; i < 8; ++i) {
        moveWheel(0.5f);
        at_(0.2f);
    }
    ASSERT_GE(trail->pointCount(), 8u);
    EXPECT_TRUE(trail->ribbonStale());
    std::string why;
    if (!engine.service<RenderSystem>().startOffscreen(64, 64, &why))
        GTEST_SKIP() << "no offscreen GL: " << why;
    frames(1);
    EXPECT_FALSE(trail->ribbonStale());
    const Mesh* strip = trail->ribbon->getComponent<MeshRenderer>()->meshObject();
    ASSERT_NE(strip, nullptr);
    // Two triangles each way between each two points, the wheel 0.5 m further at each.
    const size_t n = trail->pointCount();
    EXPECT_EQ(strip->indexCount(), static_cast<GLsizei>(12 * (n - 1)));
    EXPECT_NEAR(strip->bounds().max.z - strip->bounds().min.z, 0.5f * float(n - 1), 1e-3f);
}

// Drawn while GL runs: a mark that has only its first point has no strip yet, and the ribbon,
// moved to the world's origin, must not draw its stand-in mesh there meanwhile.
TEST_F(SkidTest, ARibbonDrawsNothingUntilItHasAStrip) {
    std::string why;
    if (!engine.service<RenderSystem>().startOffscreen(64, 64, &why))
        GTEST_SKIP() << "no offscreen GL: " << why;
    slide(0.2f, 2); // the mark is made, then starts
    SkidTrail* trail = wheel->skid->getComponent<SkidTrail>();
    ASSERT_NE(trail, nullptr);
    auto* ribbon = trail->ribbon->getComponent<MeshRenderer>();
    ASSERT_EQ(trail->pointCount(), 1u);
    EXPECT_FALSE(ribbon->isActiveAndEnabled());
    moveWheel(0.5f);
    at_(0.2f);
    ASSERT_EQ(trail->pointCount(), 2u);
    EXPECT_TRUE(ribbon->isActiveAndEnabled());
    EXPECT_EQ(ribbon->meshObject()->indexCount(), 12);
}

class RealSkidTest : public SkidTest {
  protected:
    void SetUp() override { load("skid_real"); }
};

TEST_F(RealSkidTest, ACartShovedSidewaysLeavesAMarkWithDustOnTheRoad) {
    frames(60); // settle on the springs
    auto* marks0 = at<SkidMarks>("/Cart/W0");
    EXPECT_FALSE(marks0->skiding);
    EXPECT_EQ(marks0->marksSpawned(), 0);
    at<Rigidbody>("/Cart")->setVelocity({6, 0, 0});
    frames(5);
    EXPECT_TRUE(marks0->skiding);
    EXPECT_NE(marks0->skid.get(), nullptr);
    EXPECT_NE(marks0->road.get(), nullptr);
    // In the air a wheel reads no slip: the slide it had is over.
    EXPECT_FALSE(at<SkidMarks>("/Flyer/Wheel")->skiding);
}

} // namespace
} // namespace hb::test
