#include "level/routes/TrailerCamera.hpp"

#include "level/routes/LevelTrailer.hpp"
#include "platform/kit/cameras/camera_switcher.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "routes_fixture.hpp"

namespace hb::test {
namespace {

class TrailerAreaTest : public RoutesTest {
  protected:
    void SetUp() override {
        load("trailer_area");
        frames(2);
        switcher = at<CameraSwitcher>("/Cameras");
        ASSERT_TRUE(switcher);
    }
    CameraSwitcher* switcher = nullptr;
};

TEST_F(TrailerAreaTest, TheRouteWaitsForTheFirstEntry) {
    EXPECT_FALSE(shown("/Checkpoints"));
    EXPECT_TRUE(shown("/HelpArrow"));
    EXPECT_EQ(at<TrailerCamera>("/TrailerArea")->switcher(), switcher);
}

TEST_F(TrailerAreaTest, EachEntryHoldsTheFixedCameraAndEachExitGivesCameraZeroBack) {
    switcher->select(1); // the player was in the cab view
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        moveTo("/Truck", {0, 1, 0});
        EXPECT_EQ(switcher->index, 2);
        EXPECT_TRUE(shown("/Cameras/Yard"));
        EXPECT_FALSE(switcher->allowSwitch);
        switcher->next(); // the player's camera button does nothing in here
        EXPECT_EQ(switcher->index, 2);
        EXPECT_TRUE(shown("/Checkpoints"));
        EXPECT_EQ(path("/HelpArrow"), nullptr); // removed at the first entry, for good

        moveTo("/Truck", {0, 1, -40});
        EXPECT_EQ(switcher->index, 0);
        EXPECT_TRUE(switcher->allowSwitch);
        EXPECT_TRUE(shown("/Checkpoints"));
    }
}

// The yard camera stands by the trailer area; anywhere else it shows the truck as a speck.
TEST_F(TrailerAreaTest, OutsideTheAreaTheFixedCameraIsPassedOver) {
    switcher->select(1);
    frames(1);
    switcher->next(); // the player's button, from the cab view onto the yard camera
    frames(1);
    EXPECT_EQ(switcher->index, 0);
    EXPECT_FALSE(shown("/Cameras/Yard"));
    switcher->previous(); // and back from the first camera onto it
    frames(1);
    EXPECT_EQ(switcher->index, 1);
    EXPECT_EQ(prefs().ReadInt("TestRouteCamera"), 1) << "what shows is what is kept";

    prefs().WriteInt("TestRouteCamera", 2); // kept from a run before this rule
    load("trailer_area");
    frames(1);
    switcher = at<CameraSwitcher>("/Cameras");
    EXPECT_EQ(switcher->index, 0);
    EXPECT_TRUE(shown("/Cameras/Chase"));
    EXPECT_FALSE(shown("/Cameras/Yard"));
    EXPECT_EQ(prefs().ReadInt("TestRouteCamera"), 0);
}

TEST_F(TrailerAreaTest, HalfInsideIsInside) {
    // One of the truck's two boxes leaves the area, the other stays.
    moveTo("/Truck", {0, 1, 0});
    moveTo("/Truck", {0, 1, -11.0f});
    EXPECT_EQ(switcher->index, 2);
    moveTo("/Truck", {0, 1, -40});
    EXPECT_EQ(switcher->index, 0);
}

TEST_F(TrailerAreaTest, OtherBodiesChangeNothing) {
    moveTo("/Trailer", {0, 1, 0});
    EXPECT_EQ(switcher->index, 0);
    EXPECT_TRUE(switcher->allowSwitch);
    EXPECT_FALSE(shown("/Checkpoints"));
    EXPECT_TRUE(shown("/HelpArrow"));
}

// Hears "AttachTrailer" on the object it sits on.
class HitchProbe : public Component {
  public:
    std::string label;
    std::vector<std::string> heard;
    static void describe(Schema<HitchProbe>& s) {
        s.field("label", &HitchProbe::label);
        s.message("AttachTrailer", &HitchProbe::AttachTrailer);
    }
    void AttachTrailer(Ref<GameObject> vehicle) {
        heard.push_back(vehicle ? vehicle->name() : "null");
    }
};

class BaglamaTest : public RoutesTest {
  protected:
    BaglamaTest() { TypeRegistry::instance().add<HitchProbe>("HitchProbe"); }
    void SetUp() override {
        load("baglama");
        frames(2);
    }
    std::vector<std::string> heard(const std::string& p) { return at<HitchProbe>(p)->heard; }
};

TEST_F(BaglamaTest, OnlyTheSideWhosePartnerIsUnderAVehicleAsks) {
    moveTo("/Truck", {0, 0, 0});
    EXPECT_EQ(heard("/Trailer"), std::vector<std::string>{"Truck"});
    EXPECT_TRUE(heard("/Truck").empty()); // the trailer's volume has no vehicle above it
}

TEST_F(BaglamaTest, NoVehicleOrNoHitchVolumeAsksNothing) {
    moveTo("/Cart", {0, 0, 0});
    moveTo("/Cart", {-30, 0, 0});
    moveTo("/Box", {0, 0, 0});
    EXPECT_TRUE(heard("/Trailer").empty());
    EXPECT_TRUE(heard("/Cart").empty());
}

// The real rig: the trailer's hitch pulls the chase camera back, and letting go keeps it.
class HitchCameraTest : public RoutesTest {
  protected:
    void SetUp() override {
        engine.assetDir = HB_ASSET_DIR; // the shipped tractor and yard trailer
        std::string error;
        ASSERT_TRUE(
            engine.loadSceneFile(std::string(HB_FIXTURE_DIR) + "/routes/scenes/hitch_camera.json",
                                 "hitch_camera", &error))
            << error;
        frames(10);
    }
};

TEST_F(HitchCameraTest, HitchedTheCameraFollowsAt23And7AndKeepsItAfterwards) {
    auto* trailer = dynamic_cast<LevelTrailer*>(path("/Trailer")->getComponent("Trailer"));
    ASSERT_NE(trailer, nullptr) << "the scene's trailer is the level's";
    ChaseCamera* chase = at<ChaseCamera>("/Cameras/Chase");
    ASSERT_FALSE(shown("/Cameras/Chase")); // hidden behind the top view, still found
    auto* tractor = at<VehicleController>("/Tractor");
    tractor->moveToPose({0.3f, 0, 1.2f}, glm::angleAxis(glm::radians(8.0f), glm::vec3(0, 1, 0)));
    frames(20);
    path("/Trailer")->sendMessage("AttachTrailer", Ref<GameObject>(path("/Tractor")));
    ASSERT_TRUE(trailer->attached());
    EXPECT_EQ(chase->distance, 23.0f);
    EXPECT_EQ(chase->height, 7.0f);

    trailer->detach();
    EXPECT_FALSE(trailer->attached());
    frames(5);
    EXPECT_EQ(chase->distance, 23.0f);
    EXPECT_EQ(chase->height, 7.0f);
}

} // namespace
} // namespace hb::test
