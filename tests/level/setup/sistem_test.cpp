#include "level/setup/sistem.hpp"

#include "setup_fixture.hpp"

namespace hb::test {
namespace {

// The hitch signal travels through the player data file, so these run on a real one.
class TargetTest : public SetupTest {
  protected:
    void SetUp() override { useDataFile(); }
};

TEST_F(TargetTest, TheMarkerIsHiddenAndTheTargetPlaceWaitsForTheHitch) {
    load("target");
    frames(50);
    EXPECT_FALSE(shown("/TargetMarker"));
    EXPECT_FALSE(shown("/TargetPlace"));
    EXPECT_TRUE(newLog().empty());
}

TEST_F(TargetTest, EachHitchSignalRevealsThePlaceOnceAndIsClearedDurably) {
    load("target");
    frames(1);
    for (int hitch = 0; hitch < 2; ++hitch) {
        SCOPED_TRACE(hitch);
        prefs().WriteInt("hedefs", 1);
        frames(1);
        EXPECT_TRUE(shown("/TargetPlace"));
        EXPECT_EQ(prefs().ReadInt("hedefs"), 0);
        EXPECT_FALSE(prefs().hasUnflushedChanges());
        frames(5);
        EXPECT_EQ(newLog(), std::vector<std::string>{"hedef olustu"});
    }
}

} // namespace
} // namespace hb::test
