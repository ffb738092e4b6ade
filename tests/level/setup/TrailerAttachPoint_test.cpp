#include "level/setup/TrailerAttachPoint.hpp"

#include <algorithm>

#include "level/setup/sistem.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "setup_fixture.hpp"

namespace hb::test {
namespace {

// Stands in for the trailer: records who it was asked to hitch to.
class AttachRecorder : public Component {
  public:
    std::vector<std::string> askedBy;
    static void describe(Schema<AttachRecorder>& s) {
        s.message("AttachTrailer", &AttachRecorder::AttachTrailer);
    }
    void AttachTrailer(Ref<GameObject> vehicle) {
        askedBy.push_back(vehicle ? vehicle->name() : "null");
    }
};

// The truck (its fifth wheel and the hitch contact tagged "joint") and a stranger body
// drive into the trailer's kingpin; both start well away from it.
class HitchTest : public SetupTest {
  protected:
    HitchTest() {
        registerPhysicsTypes(TypeRegistry::instance());
        TypeRegistry::instance().add<AttachRecorder>("AttachRecorder");
    }
    void SetUp() override {
        useDataFile();
        load("hitch");
        frames(2);
        newLog();
    }
    void moveToKingpin(const std::string& body) {
        path(body)->transform().setPosition({0, 0, 0});
        frames(1);
    }
    long count(const std::vector<std::string>& lines, const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    }
};

TEST_F(HitchTest, TheSceneUsesTheLevelsAttachPoint) {
    EXPECT_NE(dynamic_cast<TrailerAttachPoint*>(
                  path("/Trailer/Kingpin")->getComponent("TrailerAttachPoint")),
              nullptr);
    EXPECT_EQ(at<TrailerAttachPoint>("/Trailer/Kingpin")->park.get(), at<geciktirpark>("/Placer"));
}

TEST_F(HitchTest, HitchingRevealsTheTargetAndTwoSecondsLaterTheParkingPlace) {
    moveToKingpin("/Truck");
    const auto lines = newLog();
    // The kingpin sees the fifth wheel and the hitch contact, the fifth wheel the kingpin.
    EXPECT_EQ(count(lines, "Trailer DEgdii"), 3);
    EXPECT_EQ(count(lines, "hedef olustu"), 1);
    EXPECT_EQ(at<AttachRecorder>("/Trailer")->askedBy, std::vector<std::string>{"Truck"});
    EXPECT_FALSE(shown("/DemoTrailer"));
    EXPECT_FALSE(shown("/LocationMarker"));
    EXPECT_TRUE(shown("/TargetPlace")); // sistem ran later in the same frame
    EXPECT_EQ(prefs().ReadInt("hedefs"), 0);
    EXPECT_FALSE(prefs().hasUnflushedChanges());

    EXPECT_TRUE(at<geciktirpark>("/Placer")->enabled());
    frames(1); // the placement starts
    seconds(1.98);
    EXPECT_FALSE(shown("/ParkingPlace"));
    frames(1);
    EXPECT_TRUE(shown("/ParkingPlace"));
    EXPECT_EQ(path("/Bay")->transform().position(), glm::vec3(5, 0, 40));
}

TEST_F(HitchTest, TheHitchSignalIsStoredDurablyUntilSistemTakesIt) {
    at<sistem>("/Setup")->setEnabled(false);
    moveToKingpin("/Truck");
    EXPECT_EQ(prefs().ReadInt("hedefs"), 1);
    EXPECT_FALSE(prefs().hasUnflushedChanges());
    EXPECT_FALSE(shown("/TargetPlace"));

    at<sistem>("/Setup")->setEnabled(true);
    frames(2);
    EXPECT_TRUE(shown("/TargetPlace"));
    EXPECT_EQ(prefs().ReadInt("hedefs"), 0);
}

TEST_F(HitchTest, AnyOtherBodyIsOnlyLogged) {
    moveToKingpin("/Stranger");
    EXPECT_EQ(newLog(), std::vector<std::string>{"Trailer DEgdii"});
    EXPECT_TRUE(shown("/DemoTrailer"));
    EXPECT_TRUE(shown("/LocationMarker"));
    EXPECT_FALSE(at<geciktirpark>("/Placer")->enabled());
    EXPECT_EQ(prefs().ReadInt("hedefs"), 0);
    EXPECT_TRUE(at<AttachRecorder>("/Trailer")->askedBy.empty());
}

} // namespace
} // namespace hb::test
