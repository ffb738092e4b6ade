/*
 * Loads a scene with five level roots under different stored level IDs and checks which root is
 * shown and what is logged. A separate test loads a scene of marker components and expects a quiet
 * log.
 */
#include "level/setup/LevelLoader.hpp"

#include "setup_fixture.hpp"

namespace hb::test {
namespace {

using LevelLoaderTest = SetupTest;

TEST_F(LevelLoaderTest, ShowsOnlyTheRootOfTheChosenLevel) {
    for (int chosen = 0; chosen < 5; ++chosen) {
        SCOPED_TRACE(chosen);
        // Written before load(), because the choice is made from the stored value as the scene
        // starts.
        prefs().WriteInt("TruckLevelID", chosen);
        load("levels5");
        frames(1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(shown("/Level" + std::to_string(i)), i == chosen) << i;
    }
    EXPECT_TRUE(newLog().empty());
}

TEST_F(LevelLoaderTest, AnIndexOutsideTheListHidesEveryRootAndSaysSo) {
    // With indexes 0 to 4, 5 is the first one past the end; 12 lies well beyond it and -1 below
    // the start.
    for (int chosen : {5, 12, -1}) {
        SCOPED_TRACE(chosen);
        prefs().WriteInt("TruckLevelID", chosen);
        load("levels5");
        frames(1);
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(shown("/Level" + std::to_string(i))) << i;
        EXPECT_EQ(newLog(),
                  std::vector<std::string>{"LevelLoader: TruckLevelID " + std::to_string(chosen) +
                                           " is outside the 5 levels; no level is shown"});
    }
}

} // namespace
} // namespace hb::test

namespace hb::test {
namespace {

TEST_F(SetupTest, SceneDataMayAttachTheEmptyMarkers) {
    load("markers");
    frames(5);
    EXPECT_EQ(path("/Props")->components().size(), 3u);
    EXPECT_TRUE(newLog().empty());
}

} // namespace
} // namespace hb::test
