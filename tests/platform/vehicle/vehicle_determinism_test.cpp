#include <gtest/gtest.h>

#include <cstring>

#include "vehicle_fixture.hpp"

namespace hb {
namespace {

struct Final {
    glm::vec3 tractor, trailer, cone;
    glm::quat tractorTurn, trailerTurn;
    float fuel;
};

bool sameBits(const Final& a, const Final& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Truck and trailer, each run in an engine of its own: away, a left and a right turn
// through the cones, a long pull, a stop, a reverse, a stop.
Final scriptedDrive() {
    Engine e;
    e.assetDir = HB_ASSET_DIR;
    std::string error;
    std::string file = std::string(HB_FIXTURE_DIR) + "/physics/scenes/yard_trailer.json";
    EXPECT_TRUE(e.loadSceneFile(file, "yard_trailer", &error)) << error;
    auto* tractor = e.scene()->findByPath("/Tractor")->getComponent<VehicleController>();
    struct Leg {
        double seconds;
        float throttle, steer;
    };
    const Leg legs[] = {{3.0, 0.8f, 0.0f},  {3.0, 0.6f, 0.35f}, {3.0, 0.6f, -0.35f},
                        {6.0, 1.0f, -0.1f}, {2.0, 0.0f, 0.0f},  {5.0, -0.6f, 0.2f},
                        {3.0, 0.0f, 0.0f}};
    for (const Leg& l : legs)
        for (int i = 0; i < static_cast<int>(l.seconds * 60); ++i) {
            tractor->setInput(l.throttle, l.steer, false);
            e.runFrame(1.0 / 60.0);
        }
    Transform& a = tractor->transform();
    Transform& b = e.scene()->findByPath("/Trailer")->transform();
    Final f{};
    f.tractor = a.position();
    f.trailer = b.position();
    f.cone = e.scene()->findByPath("/Cone1")->transform().position();
    f.tractorTurn = a.rotation();
    f.trailerTurn = b.rotation();
    f.fuel = tractor->fuel;
    return f;
}

class VehicleDeterminism : public test::VehicleTest {};

TEST_F(VehicleDeterminism, SameDriveTwiceEndsBitForBitTheSame) {
    Final first = scriptedDrive();
    Final second = scriptedDrive();
    EXPECT_TRUE(sameBits(first, second)) << "tractor " << first.tractor.x << "," << first.tractor.z
                                         << " vs " << second.tractor.x << "," << second.tractor.z;
    // The drive went somewhere, the trailer came along, and a cone was hit on the way.
    EXPECT_GT(glm::length(first.tractor), 20.0f);
    EXPECT_LT(glm::length(first.tractor - first.trailer), 9.0f);
    EXPECT_GT(glm::length(glm::vec2(first.cone.x - 4.0f, first.cone.z - 20.0f)), 0.5f);
}

} // namespace
} // namespace hb
