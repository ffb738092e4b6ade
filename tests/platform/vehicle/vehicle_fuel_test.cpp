#include <gtest/gtest.h>

#include "vehicle_fixture.hpp"

namespace hb {
namespace {

class VehicleFuel : public test::VehicleTest {
  protected:
    VehicleController* truck = nullptr;
    GameObject* menu = nullptr;
    void SetUp() override {
        load("yard");
        truck = at<VehicleController>("/Truck");
        ASSERT_TRUE(truck);
        menu = engine.scene()->createObject("BenzinMenu");
        menu->setActive(false);
        truck->benzinmenu = menu;
        truck->fuelConsumption = 2.0f;
        seconds(3.0); // idling long enough for the rpm to settle at idle
    }
    // One physics step exactly: frames of 0.02 s.
    void steps(int n) { engine.runFrames(n, 0.02); }
};

TEST_F(VehicleFuel, BurnsRpmOverTenThousandTimesRateTimesStep) {
    ASSERT_NEAR(truck->engineRpm, truck->idleRpm, 0.01f);
    float before = truck->fuel;
    steps(50);
    // 650 rpm / 10000 * 2.0 * 0.02 s per step, fifty steps.
    EXPECT_NEAR(before - truck->fuel, 650.0f / 10000.0f * 2.0f * 0.02f * 50, 1e-4f);
}

TEST_F(VehicleFuel, ConsumptionOffBurnsNothing) {
    truck->useFuel = false;
    truck->fuel = 0.0f;
    float before = truck->fuel;
    steps(20);
    EXPECT_EQ(truck->fuel, before);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(truck->engineRunning);
}

TEST_F(VehicleFuel, OverfilledTankIsCutBackToCapacityAtTheNextStep) {
    truck->fuel = truck->fuelCapacity + 80.0f;
    steps(1);
    EXPECT_NEAR(truck->fuel, truck->fuelCapacity, 1e-6f);
}

TEST_F(VehicleFuel, EmptyTankShowsTheMenuAndStopsTheEngineEveryStep) {
    truck->fuel = 1e-4f;
    steps(1);
    EXPECT_EQ(truck->fuel, 0.0f);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(truck->engineRunning);
    EXPECT_EQ(truck->fuelInput, 0.0f);
    // Someone hides the menu and forces the engine on: the next step undoes both.
    menu->setActive(false);
    truck->engineRunning = true;
    truck->fuelInput = 1.0f;
    steps(1);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(truck->engineRunning);
    // Without its engine the truck goes nowhere.
    glm::vec3 at = truck->transform().position();
    for (int i = 0; i < 100; ++i) {
        truck->setInput(1.0f, 0.0f, false);
        steps(1);
    }
    EXPECT_LT(glm::length(truck->transform().position() - at), 0.01f);
}

TEST_F(VehicleFuel, StartEngineRunsItOneSecondLater) {
    truck->engineOff();
    truck->fuel = 20.0f;
    steps(5);
    truck->startEngine();
    truck->startEngine(); // a second press changes nothing
    steps(49);            // 0.98 s
    EXPECT_FALSE(truck->engineRunning);
    steps(2);
    EXPECT_TRUE(truck->engineRunning);
    EXPECT_EQ(truck->fuelInput, 1.0f);
    float fuel = truck->fuel;
    steps(10);
    EXPECT_LT(truck->fuel, fuel); // burning again
}

TEST_F(VehicleFuel, StartEngineWhileRunningDoesNothing) {
    truck->startEngine();
    steps(5);
    truck->engineOff();
    steps(60); // the press while running scheduled nothing
    EXPECT_FALSE(truck->engineRunning);
}

TEST_F(VehicleFuel, RefuelledEmptyTankRestartsWithTheEngine) {
    truck->fuel = 0.0f;
    steps(1);
    ASSERT_FALSE(truck->engineRunning);
    truck->fuel += 20.0f; // what a sale does: fuel first, then the start
    truck->startEngine();
    steps(51);
    EXPECT_TRUE(truck->engineRunning);
    EXPECT_GT(truck->fuel, 19.9f);
    EXPECT_TRUE(menu->activeSelf()); // only scene data hides it again
}

} // namespace
} // namespace hb
