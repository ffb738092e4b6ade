#include "driving/CharacterControl.hpp"

#include "driving_fixture.hpp"

namespace hb::test {
namespace {

class OnFootTest : public DrivingTest {
  protected:
    OnFootTest() { engine.assetDir = std::string(HB_FIXTURE_DIR) + "/routes"; }
    void SetUp() override {
        load("walker");
        frames(30); // stand on the ground
        walker = at<CharacterControl>("/Walker");
        ASSERT_TRUE(walker);
    }
    glm::vec3 where(const std::string& p = "/Walker") { return path(p)->transform().position(); }
    // Ground speed over one second of held keys, once the smoothed axes are full.
    float speedWith(std::initializer_list<const char*> keys, const std::string& p = "/Walker") {
        for (const char* k : keys)
            in().setKey(k, true);
        frames(50);
        const glm::vec3 a = where(p);
        frames(50);
        glm::vec3 d = where(p) - a;
        d.y = 0.0f;
        for (const char* k : keys)
            in().setKey(k, false);
        frames(50);
        return glm::length(d);
    }
    float cameraPitch() {
        float x = path("/Walker/Camera")->transform().localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    CharacterControl* walker = nullptr;
};

TEST_F(OnFootTest, WalkingDiagonallyIsNoFasterAndShiftRuns) {
    EXPECT_NEAR(speedWith({"W"}), 10.0f, 0.2f);
    EXPECT_NEAR(speedWith({"W", "D"}), 10.0f, 0.2f);
    EXPECT_NEAR(speedWith({"W", "Left Shift"}), 16.0f, 0.3f);
}

TEST_F(OnFootTest, TheViewStopsAt70WhileThePitchKeepsCounting) {
    // Mouse up: the pitch goes negative (looking up).
    for (int i = 0; i < 50; ++i) {
        in().moveMouseBy({0, 40});
        frames(1);
    }
    EXPECT_LT(walker->xRotation, -150.0f);
    EXPECT_NEAR(cameraPitch(), -70.0f, 1e-3f);
    const float far = walker->xRotation;
    // Back down a little: still beyond the limit, so the view does not move yet.
    in().moveMouseBy({0, -40});
    frames(1);
    EXPECT_GT(walker->xRotation, far);
    EXPECT_NEAR(cameraPitch(), -70.0f, 1e-3f);
    while (walker->xRotation < -60.0f) {
        in().moveMouseBy({0, -40});
        frames(1);
    }
    EXPECT_GT(cameraPitch(), -70.0f);
}

TEST_F(OnFootTest, TheMouseTurnsTheBody) {
    in().moveMouseBy({30, 0});
    frames(1);
    // 30 px x 0.1 x 100 degrees per second for one 0.02 s frame.
    EXPECT_NEAR(path("/Walker")->transform().eulerAngles().y, 6.0f, 0.01f);
}

TEST_F(OnFootTest, WithoutACameraChildTheBodyStillTurnsAndWalks) {
    walker->setEnabled(false);
    at<CharacterControl>("/Headless")->setEnabled(true);
    in().moveMouseBy({30, 30});
    frames(1);
    EXPECT_NEAR(path("/Headless")->transform().eulerAngles().y, 6.0f, 0.01f);
    EXPECT_NEAR(speedWith({"W"}, "/Headless"), 10.0f, 0.2f);
}

TEST_F(OnFootTest, TheCursorIsLetGoWhenOffPausedOrAway) {
    EXPECT_TRUE(in().cursorLocked());
    walker->setEnabled(false);
    EXPECT_FALSE(in().cursorLocked());
    walker->setEnabled(true);
    EXPECT_TRUE(in().cursorLocked());

    engine.setTimeScale(0.0f);
    frames(1);
    EXPECT_FALSE(in().cursorLocked());
    engine.setTimeScale(1.0f);
    in().setMouseButton(0, true); // a click in the view takes the cursor back
    frames(1);
    in().setMouseButton(0, false);
    EXPECT_TRUE(in().cursorLocked());

    in().loseFocus();
    frames(1);
    EXPECT_FALSE(in().cursorLocked());
    frames(5);
    EXPECT_FALSE(in().cursorLocked());
}

} // namespace
} // namespace hb::test
