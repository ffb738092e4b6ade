// The judge counting the obstacles' hits: the statistics, the fine, the indicators and
// the failing fourth collision.
#include <climits>

#include "core/prefs_keys.hpp"
#include "judge_fixture.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb::test {
namespace {

class JudgeCollisionTest : public JudgeTest {
  protected:
    void SetUp() override {
        prefs().WriteInt(keys::Coins, 1000);
        load("obstacles");
        frames(1);
    }
    // Drives the body into the obstacle from the side, then parks it well away again.
    void hit(const std::string& obstacle, const std::string& body = "/Truck") {
        const glm::vec3 at = object(obstacle)->transform().position();
        Rigidbody* rb = object(body)->getComponent<Rigidbody>();
        rb->placeAtRest(at + glm::vec3(0.0f, 0.0f, -1.5f), glm::quat(1, 0, 0, 0));
        rb->setVelocity({0.0f, 0.0f, 6.0f});
        frames(12);
        rb->placeAtRest(at + glm::vec3(0.0f, 0.0f, -20.0f), glm::quat(1, 0, 0, 0));
        frames(2);
    }
    int collisions() { return judge() ? judge()->CollisionCount : -1; }
};

TEST_F(JudgeCollisionTest, AHitCountsChargesAndSounds) {
    hit("/Cone1");
    EXPECT_EQ(collisions(), 1);
    EXPECT_EQ(readInt(keys::TotalCollisions), 1);
    EXPECT_EQ(readInt(keys::Coins), 850);
    EXPECT_EQ(text("/Level/Hud/Collisions"), "1");
    EXPECT_TRUE(shown("/Level/Hud/Hit1"));
    EXPECT_TRUE(at<AudioSource>("/Level/Alarm")->isPlaying());
}

TEST_F(JudgeCollisionTest, OneObstacleCountsOncePerThreeSeconds) {
    hit("/Cone1");
    hit("/Cone1");
    EXPECT_EQ(collisions(), 1);
    hit("/Cone2"); // another obstacle is not cooling
    EXPECT_EQ(collisions(), 2);
    seconds(3.0);
    hit("/Cone1");
    EXPECT_EQ(collisions(), 3);
    EXPECT_EQ(readInt(keys::TotalCollisions), 3);
}

TEST_F(JudgeCollisionTest, TheTrailerCountsNothing) {
    hit("/Cone1", "/Trailer");
    EXPECT_EQ(collisions(), 0);
    EXPECT_EQ(readInt(keys::TotalCollisions), 0);
    EXPECT_EQ(readInt(keys::Coins), 1000);
}

TEST_F(JudgeCollisionTest, AnUnpaidFineStillCounts) {
    prefs().WriteInt(keys::Coins, 149);
    hit("/Cone1");
    EXPECT_EQ(collisions(), 1);
    EXPECT_EQ(readInt(keys::Coins), 149);
}

TEST_F(JudgeCollisionTest, TheFourthCollisionFailsTheLevel) {
    hit("/Cone1");
    hit("/Cone2");
    hit("/Cone3");
    EXPECT_EQ(collisions(), 3);
    EXPECT_TRUE(shown("/Level/Hud/Hit3"));
    EXPECT_EQ(text("/Level/Hud/Collisions"), "3");
    EXPECT_FALSE(shown("/Level/FailedMenu"));

    hit("/Car");
    EXPECT_EQ(text("/Level/Hud/Collisions"), "4");
    EXPECT_TRUE(shown("/Level/FailedMenu"));
    EXPECT_FALSE(shown("/Level/Controls"));
    EXPECT_TRUE(at<Rigidbody>("/Truck")->isKinematic);
    EXPECT_EQ(readInt(keys::TotalFailed), 1);
    EXPECT_EQ(judge(), nullptr) << "the judge is removed";

    // The level is over: nothing more counts and nothing can complete it.
    at<Rigidbody>("/Truck")->setKinematic(false);
    seconds(3.0);
    hit("/Cone1");
    seconds(5.0);
    EXPECT_EQ(readInt(keys::TotalCollisions), 4);
    EXPECT_EQ(readInt(keys::TotalFailed), 1);
    EXPECT_EQ(readInt(keys::TotalPassed), 0);
    EXPECT_FALSE(shown("/Level/FinishMenu"));
}

// Counters of a damaged save already at the top stay there rather than wrapping round.
TEST_F(JudgeCollisionTest, StatisticsAtTheTopOfTheirRangeStayThere) {
    prefs().WriteInt(keys::TotalCollisions, INT_MAX);
    prefs().WriteInt(keys::TotalFailed, INT_MAX);
    judge()->CollisionCount = 3;
    hit("/Cone1");
    EXPECT_EQ(judge(), nullptr) << "the fourth collision failed the level";
    EXPECT_EQ(readInt(keys::TotalCollisions), INT_MAX);
    EXPECT_EQ(readInt(keys::TotalFailed), INT_MAX);
}

} // namespace
} // namespace hb::test
