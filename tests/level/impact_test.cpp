// One impact of the truck is one hit, whichever and however many of its colliders touch
// and however many obstacles it meets at once.
#include <set>

#include "core/prefs_keys.hpp"
#include "judge_fixture.hpp"
#include "platform/kit/sensors/parked_car_collision_counter.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb::test {
namespace {

// Which of the truck's colliders touched this obstacle: proof that an impact really
// met it with several of them.
class TouchWitness : public Component {
  public:
    std::set<uint32_t> truckColliders;
    static void describe(Schema<TouchWitness>&) {}
    void onCollisionEnter(Collision& c) override {
        if (c.gameObject && c.gameObject->compareTag("Player"))
            truckColliders.insert(c.collider->physicsId().value);
    }
};

class ImpactTest : public JudgeTest {
  protected:
    void SetUp() override { fresh(); }
    // A new yard on a new player data store.
    void fresh() {
        TypeRegistry::instance().add<TouchWitness>("TouchWitness");
        PrefsStore::Install(nullptr);
        prefs().WriteInt(keys::Coins, 1000);
        load("impacts");
        frames(1);
    }
    // Drives the truck (facing +z) at 6 m/s into the obstacle from 1.5 m away: forward
    // meets it with the front, in reverse with the back. Then takes it well away again.
    void impact(const std::string& obstacle, bool forward, float x = 0.0f, float speed = 6.0f,
                float run = 1.5f) {
        const glm::vec3 spot = object(obstacle)->transform().position();
        const float halfDepth = obstacle == "/Car" ? 2.2f : obstacle == "/Cone" ? 0.2f : 0.15f;
        const float gap = 4.0f + halfDepth + run;
        Rigidbody* truck = at<Rigidbody>("/Truck");
        truck->placeAtRest({spot.x + x, -0.5f, spot.z + (forward ? -gap : gap)},
                           glm::quat(1, 0, 0, 0));
        truck->setVelocity({0.0f, 0.0f, forward ? speed : -speed});
        seconds(1.0);
        truck->placeAtRest({spot.x, -0.5f, spot.z - 60.0f}, glm::quat(1, 0, 0, 0));
        frames(2);
    }
    int collisions() { return judge() ? judge()->CollisionCount : -1; }
    size_t touchedBy(const std::string& obstacle) {
        return at<TouchWitness>(obstacle)->truckColliders.size();
    }
};

TEST_F(ImpactTest, OneImpactWithSeveralCollidersIsOneHit) {
    struct Case {
        const char* obstacle;
        bool forward;
        int coins; // a cone costs the fine, a parked car sets its alarm off instead
    };
    const Case cases[] = {
        {"/Car", true, 1000},
        {"/Car", false, 1000},
        {"/Cone", true, 850},
        {"/Cone", false, 850},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.obstacle) + (c.forward ? " forward" : " in reverse"));
        fresh();
        impact(c.obstacle, c.forward);
        EXPECT_GE(touchedBy(c.obstacle), 2u) << "the impact met the obstacle with one collider";
        EXPECT_EQ(collisions(), 1);
        EXPECT_EQ(readInt(keys::TotalCollisions), 1);
        EXPECT_EQ(text("/Level/Hud/Collisions"), "1");
        EXPECT_EQ(readInt(keys::Coins), c.coins);
        if (std::string(c.obstacle) == "/Car") {
            EXPECT_TRUE(at<ParkedCarCollisionCounter>("/Car")->alarmRunning());
            EXPECT_TRUE(at<AudioSource>("/Car")->isPlaying());
        }
    }
}

// The truck's back meets two barriers side by side in the same step: one impact.
TEST_F(ImpactTest, TwoObstaclesMetInOneImpactAreOneHitWithOneFine) {
    impact("/BarrierL", false, 1.0f);
    EXPECT_GE(touchedBy("/BarrierL"), 1u);
    EXPECT_GE(touchedBy("/BarrierR"), 1u);
    EXPECT_EQ(collisions(), 1);
    EXPECT_EQ(readInt(keys::TotalCollisions), 1);
    EXPECT_EQ(readInt(keys::Coins), 850);
    // Both cool: backing onto either again at once is still that impact.
    impact("/BarrierR", false);
    EXPECT_EQ(collisions(), 1);
}

TEST_F(ImpactTest, ASecondImpactAfterTheCoolingPeriodCountsAgain) {
    impact("/Cone", false);
    impact("/Car", true);
    impact("/Car", false); // within the car's three seconds
    EXPECT_EQ(collisions(), 2);
    seconds(3.0);
    impact("/Car", false);
    EXPECT_EQ(collisions(), 3);
    EXPECT_EQ(readInt(keys::TotalCollisions), 3);
    EXPECT_EQ(text("/Level/Hud/Collisions"), "3");
    EXPECT_EQ(readInt(keys::Coins), 850) << "one fine, for the cone";
}

// A dock's rubber bumper is where a truck backing up is meant to touch: meeting it slowly
// is parking; ramming it is a hit with its fine.
TEST_F(ImpactTest, ADockBumperCountsOnlyARam) {
    impact("/Bumper", false, 0.0f, 1.0f, 0.05f);
    ASSERT_GE(touchedBy("/Bumper"), 1u) << "the slow truck never reached the bumper";
    EXPECT_EQ(collisions(), 0);
    EXPECT_EQ(readInt(keys::Coins), 1000);
    impact("/Bumper", false, 0.0f, 6.0f);
    EXPECT_EQ(collisions(), 1);
    EXPECT_EQ(readInt(keys::TotalCollisions), 1);
    EXPECT_EQ(readInt(keys::Coins), 850);
}

// Nose against the parked car, the truck pushes on with the throttle held for four seconds:
// the contact comes and goes as the solver bounces it, and it is still the one impact.
TEST_F(ImpactTest, ASustainedPushAgainstAParkedCarIsOneHit) {
    const glm::vec3 car = object("/Car")->transform().position();
    Rigidbody* truck = at<Rigidbody>("/Truck");
    truck->placeAtRest({car.x, -0.5f, car.z - (4.0f + 2.2f + 0.3f)}, glm::quat(1, 0, 0, 0));
    truck->setVelocity({0.0f, 0.0f, 1.5f});
    frames(1);
    const float pushForce = 8.0f * truck->mass; // well past what the contact gives back
    for (int i = 0; i < 4 * 60; ++i) { // four seconds of frames
        truck->addForce({0.0f, 0.0f, pushForce});
        frames(1);
    }
    EXPECT_GE(touchedBy("/Car"), 1u);
    EXPECT_EQ(collisions(), 1);
    EXPECT_EQ(readInt(keys::TotalCollisions), 1);
    EXPECT_EQ(text("/Level/Hud/Collisions"), "1");
}

} // namespace
} // namespace hb::test
