/*
 * Drops rocks into a bunker and checks the count, what happens to each counted rock, and the end
 * of the level at the third. A counted rock becomes kinematic and loses its collider, and the
 * third also shows the finish menu and hides the clock panel. The scene's clock can fail the level
 * by itself, so delivery and timeout are tested against each other.
 */
#include "level/routes/kargo.hpp"

#include "level/ParkingManager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "routes_fixture.hpp"

namespace hb::test {
namespace {

class KargoTest : public RoutesTest {
  protected:
    void SetUp() override {
        // Stored before the load, so that unchanged values at the end can be told from keys that
        // were never written.
        prefs().WriteInt("Coins", 500);
        prefs().WriteInt("TruckLevelID", 4);
        load("cargo");
        frames(2);
        zone = at<kargo>("/Bunker");
        ASSERT_TRUE(zone);
    }
    // Drops a rock into the bunker and lets it land.
    void deliver(const std::string& rock) {
        moveTo(rock, {0, 0.6f, 0});
        frames(5);
    }
    Rigidbody* body(const std::string& rock) { return at<Rigidbody>(rock); }
    Collider* collider(const std::string& rock) { return path(rock)->getComponent<Collider>(); }
    kargo* zone = nullptr;
};

TEST_F(KargoTest, TheThirdRockFinishesTheLevelAndAFourthIsLeftAlone) {
    deliver("/Rock0");
    deliver("/Rock1");
    EXPECT_EQ(zone->delivered(), 2);
    EXPECT_FALSE(shown("/FinishMenu"));
    deliver("/Rock2");
    EXPECT_EQ(zone->delivered(), 3);
    EXPECT_TRUE(shown("/FinishMenu"));
    EXPECT_FALSE(shown("/ClockPanel"));
    for (const char* r : {"/Rock0", "/Rock1", "/Rock2"}) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(body(r)->isKinematic); // fixed where it lies
        EXPECT_FALSE(collider(r)->enabled());
    }
    const auto lines = newLog();
    // The zone logs its running count as a bare number, and the sum covers the lines of the three
    // rocks.
    EXPECT_EQ(count(lines, "1") + count(lines, "2") + count(lines, "3"), 3);

    deliver("/Rock3");
    EXPECT_EQ(zone->delivered(), 3);
    EXPECT_FALSE(body("/Rock3")->isKinematic);
    EXPECT_TRUE(collider("/Rock3")->enabled());
    body("/Rock3")->setVelocity({0, 0, 4});
    const glm::vec3 before = path("/Rock3")->transform().position();
    frames(10);
    // At 4 units a second, ten frames of 0.02 s could cover 0.8, so a limit of 0.3 leaves room for
    // friction and contacts.
    EXPECT_GT(glm::length(path("/Rock3")->transform().position() - before), 0.3f); // still movable

    // Nothing is stored for a delivery.
    EXPECT_EQ(prefs().ReadInt("Coins"), 500);
    EXPECT_EQ(prefs().ReadInt("TotalPassed"), 0);
    EXPECT_EQ(prefs().ReadInt("TruckLevelID"), 4);
}

TEST_F(KargoTest, ACountedRockIsNotCountedAgainAndOtherTagsNotAtAll) {
    deliver("/Rock0");
    // Takes the rock out and back in, so a second entry is tested and not just a longer stay.
    moveTo("/Rock0", {-20, 0.3f, 0});
    moveTo("/Rock0", {0, 0.6f, 0});
    deliver("/Stone"); // "Kaya" is not "kaya"
    EXPECT_EQ(zone->delivered(), 1);
}

TEST_F(KargoTest, AfterTheDeliveryTheClockCannotFailTheLevel) {
    for (const char* r : {"/Rock0", "/Rock1", "/Rock2"})
        deliver(r);
    ASSERT_TRUE(shown("/FinishMenu"));
    seconds(6.0); // well past the three seconds the clock had
    EXPECT_FALSE(shown("/FailedMenu"));
    EXPECT_EQ(prefs().ReadInt("TotalFailed"), 0);
}

// The counterpart of the test above: the same six seconds without rocks do fail the level, so it
// is the delivery that prevents the failure there.
TEST_F(KargoTest, WithoutDeliveryTheClockStillFails) {
    seconds(6.0);
    EXPECT_TRUE(shown("/FailedMenu"));
}

class KargoFaultTest : public RoutesTest {};

TEST_F(KargoFaultTest, NoJudgeMeansTheFinishIsSkippedWithOneLine) {
    load("cargo_no_judge");
    frames(2);
    moveTo("/Rock0", {0, 0, 0});
    frames(3);
    // The rock is counted even without a judge; only the finish is left out.
    EXPECT_EQ(at<kargo>("/Bunker")->delivered(), 1);
    EXPECT_EQ(count(newLog(), "kargo on Bunker: level is not set"), 1);
}

} // namespace
} // namespace hb::test
