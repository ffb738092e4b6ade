// Obstacles reporting the truck's hits to the judge: who counts, the cooling, and the
// fine and alarms that follow a hit the judge counts.
#include "platform/audio/audio_source.hpp"
#include "platform/kit/sensors/obstacle_collision_counter.hpp"
#include "platform/kit/sensors/parked_car_collision_counter.hpp"
#include "platform/render/light.hpp"
#include "sensor_fixture.hpp"

namespace hb::test {
namespace {

class CollisionCounterTest : public SensorTest {
  protected:
    void SetUp() override {
        load("counters");
        frames(1);
    }
    // Drives the body into the obstacle from the side, then parks it well away again.
    void hit(const std::string& obstacle, const std::string& body = "/Truck") {
        const glm::vec3 spot = object(obstacle)->transform().position();
        Rigidbody* rb = at<Rigidbody>(body);
        rb->placeAtRest(spot + glm::vec3(0.0f, 0.0f, -1.5f), glm::quat(1, 0, 0, 0));
        rb->setVelocity({0.0f, 0.0f, 6.0f});
        frames(12);
        rb->placeAtRest(spot + glm::vec3(0.0f, 0.0f, -20.0f), glm::quat(1, 0, 0, 0));
        frames(2);
    }
    int fines() { return at<ProbeWallet>("/Wallet")->fines; }
};

TEST_F(CollisionCounterTest, OnlyTheTrucksOwnBodyIsReported) {
    hit("/Cone1", "/Trailer");
    EXPECT_EQ(judge()->reported, 0);
    EXPECT_EQ(fines(), 0);
    hit("/Cone1");
    EXPECT_EQ(judge()->reported, 1);
    EXPECT_EQ(fines(), 1);
}

TEST_F(CollisionCounterTest, EachObstacleReportsOncePerThreeSeconds) {
    hit("/Cone1");
    hit("/Cone1");
    EXPECT_EQ(judge()->reported, 1);
    hit("/Cone2"); // another obstacle is not cooling
    EXPECT_EQ(judge()->reported, 2);
    seconds(3.0);
    hit("/Cone1");
    EXPECT_EQ(judge()->reported, 3);
    EXPECT_EQ(fines(), 3);
}

// Resting against an obstacle keeps it cooling past the three seconds, so contact that comes
// and goes is still the one hit; once the truck has left, it cools down.
TEST_F(CollisionCounterTest, AnObstacleTheTruckKeepsTouchingKeepsCooling) {
    const glm::vec3 spot = object("/Cone1")->transform().position();
    Rigidbody* truck = at<Rigidbody>("/Truck");
    truck->placeAtRest(spot + glm::vec3(0.0f, 0.0f, -1.5f), glm::quat(1, 0, 0, 0));
    truck->setVelocity({0.0f, 0.0f, 3.0f});
    seconds(5.0);
    auto* cone = at<ObstacleCollisionCounter>("/Cone1");
    EXPECT_TRUE(cone->cooling()) << "still touching";
    EXPECT_EQ(judge()->reported, 1);
    truck->placeAtRest(spot + glm::vec3(0.0f, 0.0f, -20.0f), glm::quat(1, 0, 0, 0));
    seconds(3.1);
    EXPECT_FALSE(cone->cooling());
}

// A hit the judge counts as part of an impact it already counted costs nothing and sounds
// nothing, and the obstacle cools all the same.
TEST_F(CollisionCounterTest, AHitTheJudgeDoesNotCountIsNeitherChargedNorSounded) {
    judge()->counts = false;
    hit("/Car");
    hit("/Cone1");
    EXPECT_EQ(judge()->reported, 2);
    EXPECT_EQ(fines(), 0);
    EXPECT_FALSE(at<ParkedCarCollisionCounter>("/Car")->alarmRunning());
    EXPECT_FALSE(at<AudioSource>("/Car")->isPlaying());
    judge()->counts = true;
    hit("/Car");
    EXPECT_EQ(judge()->reported, 2) << "the car was still cooling";
}

TEST_F(CollisionCounterTest, AParkedCarSetsItsAlarmOffWithoutAFine) {
    auto* car = at<ParkedCarCollisionCounter>("/Car");
    Light* left = at<Light>("/Car/LightL");
    hit("/Car");
    EXPECT_EQ(judge()->counted, 1);
    EXPECT_EQ(fines(), 0);
    EXPECT_TRUE(car->alarmRunning());
    EXPECT_TRUE(at<AudioSource>("/Car")->isPlaying());
    // The lights blink every alarm delay, together, and keep on blinking.
    int changes = 0;
    bool was = left->enabled();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        EXPECT_EQ(at<Light>("/Car/LightR")->enabled(), left->enabled());
        if (left->enabled() != was)
            ++changes;
        was = left->enabled();
    }
    EXPECT_GE(changes, 7);
    EXPECT_LE(changes, 9);
}

// The judge removing itself on a hit (the level failed there): that hit is still
// charged, later ones report nothing.
TEST_F(CollisionCounterTest, NothingIsReportedOnceTheJudgeIsGone) {
    judge()->failAt = 1;
    hit("/Cone1");
    EXPECT_EQ(fines(), 1);
    EXPECT_EQ(engine.scene()->findWithTag("Manager")->getComponent<ParkingJudge>(), nullptr);
    seconds(3.0);
    hit("/Cone2");
    hit("/Car");
    EXPECT_EQ(fines(), 1);
    EXPECT_FALSE(at<ParkedCarCollisionCounter>("/Car")->alarmRunning());
}

} // namespace
} // namespace hb::test
