/*
 * Checks a delayed placement: two seconds after the component starts, the parking place is shown
 * and the bay takes over the pose of a spawn place. The choice is drawn from the engine's random
 * source, so a test that cares about it seeds that source before loading. Other scenes cover a
 * component that starts disabled and an empty list of places.
 */
#include "level/setup/geciktirpark.hpp"

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "setup_fixture.hpp"

namespace hb::test {
namespace {

class GeciktirparkTest : public SetupTest {
  protected:
    // The spawn place the bay stands on, or -1.
    int placeOfBay() {
        const Transform& bay = path("/Bay")->transform();
        for (int i = 0; i < 3; ++i) {
            const Transform& s = path("/Spawn" + std::to_string(i))->transform();
            // A rotation q and its negative -q turn an object the same way, so the dot product is
            // compared without its sign.
            if (glm::distance(bay.position(), s.position()) < 1e-4f &&
                std::abs(glm::dot(bay.rotation(), s.rotation())) > 0.99999f)
                return i;
        }
        return -1;
    }
};

TEST_F(GeciktirparkTest, TwoSecondsInTheParkingPlaceShowsAndTheBayMovesOntoASpawnPlace) {
    load("spawn");
    frames(1); // starts in the first frame
    seconds(1.98);
    EXPECT_FALSE(shown("/ParkingPlace"));
    EXPECT_EQ(path("/Bay")->transform().position(), glm::vec3(0, 0, -5));
    frames(1);
    EXPECT_TRUE(shown("/ParkingPlace"));
    EXPECT_NE(placeOfBay(), -1);
}

TEST_F(GeciktirparkTest, EverySpawnPlaceIsChosenAboutEquallyOften) {
    std::array<int, 3> chosen{};
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        engine.random().setSeed(seed);
        load("spawn");
        // 101 frames, the same total as the 1 + 99 + 1 of the test above.
        seconds(2.02);
        const int place = placeOfBay();
        ASSERT_NE(place, -1) << seed;
        ++chosen[static_cast<size_t>(place)];
    }
    for (int n : chosen) {
        // 300 seeds over three places average 100 each; the fixed seeds keep the counts
        // repeatable, and 71 to 129 passes.
        EXPECT_GT(n, 70);
        EXPECT_LT(n, 130);
    }
}

TEST_F(GeciktirparkTest, LeftDisabledItWaitsUntilEnabledAndPlacesTwoSecondsLater) {
    load("spawn_disabled");
    // The delay counts from enabling, so these five seconds must not shorten it.
    seconds(5.0);
    EXPECT_FALSE(shown("/ParkingPlace"));
    at<geciktirpark>("/Placer")->setEnabled(true);
    frames(1); // starts in the next frame
    seconds(1.98);
    EXPECT_FALSE(shown("/ParkingPlace"));
    frames(1);
    EXPECT_TRUE(shown("/ParkingPlace"));
    EXPECT_EQ(path("/Bay")->transform().position(), glm::vec3(10, 0, 0));
}

TEST_F(GeciktirparkTest, NoSpawnPlacesShowsTheParkingPlaceWhereItStands) {
    load("spawn_empty");
    seconds(2.02);
    EXPECT_TRUE(shown("/ParkingPlace"));
    EXPECT_EQ(path("/Bay")->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(
        newLog(),
        std::vector<std::string>{
            "geciktirpark: Spawnyerler is empty; the parking place is shown where it stands"});
}

} // namespace
} // namespace hb::test
