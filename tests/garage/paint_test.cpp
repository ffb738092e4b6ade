/*
 * Checks the sale of truck colours and wheel paint in the garage_paint scene. A purchase method is
 * called directly, and its effect is then followed through the coins and keys in the store, the
 * colours of the live materials and the buttons of the slot. Slots count from one but colour
 * indexes from zero, so buying in slot 3 stores colour 2.
 */
#include "garage/ColorPicker.hpp"
#include "garage/tekerboya.hpp"
#include "garage_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/material.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

class PaintTest : public GarageTest {
  protected:
    // Coins and truck are stored before the load, so that the components of the scene start with
    // them.
    void open(int coins, int truck = 0) {
        prefs().WriteInt("Coins", coins);
        prefs().WriteInt("TruckID", truck);
        load("garage_paint");
        frames(1);
    }
    ColorPicker& picker() { return *at<ColorPicker>("/Paint"); }
    // The colour is returned by value, so a copy taken before a purchase keeps the old paint for
    // comparison.
    glm::vec4 paint(const char* m) { return engine.service<RenderSystem>().material(m)->color(); }
    glm::vec4 colour(int id) { return picker().Colors[static_cast<size_t>(id)]; }
    // Per slot: L lock, B buy button, U owned-colour button, as shown.
    std::string slot(int n) {
        // A colour for sale reads "LB" and an owned one "U".
        const std::string p = "/Slot" + std::to_string(n) + "/";
        return std::string(shown(p + "Lock") ? "L" : "") + (shown(p + "Buy") ? "B" : "") + (shown(p + "Use") ? "U" : "");
    }
};

TEST_F(PaintTest, AColourCostsFiftyCoinsAndFortyNineBuyNothing) {
    open(49);
    picker().ucboya();
    EXPECT_EQ(prefs().ReadInt("Coins"), 49);
    EXPECT_EQ(prefs().formatEntry("uc"), "uc=<absent>");
    EXPECT_FALSE(at<AudioSource>("/Paint")->isPlaying());
    EXPECT_EQ(slot(3), "LB");

    // Exactly the price: 50 - 50 leaves 0, so an equal amount must be enough. The scene is not
    // loaded again, so ucboya has to read the coins from the store at the call.
    prefs().WriteInt("Coins", 50);
    picker().ucboya();
    EXPECT_EQ(prefs().ReadInt("Coins"), 0);
    EXPECT_EQ(prefs().ReadInt("uc"), 1);
    EXPECT_EQ(prefs().ReadInt("TruckColor0"), 2);
    EXPECT_TRUE(at<AudioSource>("/Paint")->isPlaying());
    // Truck 0 is the current one, yet the material TruckPaint4 takes the colour as well.
    EXPECT_EQ(paint("TruckPaint"), colour(2));
    EXPECT_EQ(paint("TruckPaint4"), colour(2));
    EXPECT_EQ(slot(3), "U");
}

TEST_F(PaintTest, ABoughtColourIsFreeOnEveryTruck) {
    open(50, 2);
    EXPECT_EQ(slot(3), "LB"); // a fresh install: every slot locked
    EXPECT_EQ(slot(9), "LB");
    picker().ucboya();
    EXPECT_EQ(prefs().ReadInt("TruckColor2"), 2);
    // Ownership is kept under uc, without a truck number, while the choice goes under TruckColor
    // and the number. Truck 5 therefore finds the slot owned and still gets its own entry,
    // TruckColor5.
    prefs().WriteInt("TruckID", 5);
    load("garage_paint");
    frames(1);
    EXPECT_EQ(slot(3), "U");
    picker().SetColor(2);
    EXPECT_EQ(prefs().ReadInt("TruckColor5"), 2);
    EXPECT_EQ(prefs().ReadInt("Coins"), 0);
}

TEST_F(PaintTest, TheNinthColourAndTheFreeChoice) {
    open(100);
    picker().dokuzboya();
    EXPECT_EQ(prefs().ReadInt("TruckColor0"), 8);
    EXPECT_EQ(paint("TruckPaint2"), colour(8));
    // The ninth colour took the coins from 100 to 50; this call applies colour 4 and leaves them
    // at 50.
    picker().SetColorads(4);
    EXPECT_EQ(prefs().ReadInt("TruckColor0"), 4);
    EXPECT_EQ(prefs().formatEntry("bes"), "bes=<absent>"); // not owned by it
    EXPECT_EQ(prefs().ReadInt("Coins"), 50);
    picker().SetColor(9); // no such colour: nothing changes
    EXPECT_EQ(prefs().ReadInt("TruckColor0"), 4);
    EXPECT_EQ(newLog().back(), "ColorPicker: no colour 9 (9 colours)");
}

TEST_F(PaintTest, WheelPaintCostsThreeHundredAndBlueIsCyan) {
    open(299);
    auto& wheels = *at<tekerboya>("/Paint");
    const glm::vec4 before = paint("WheelPaint");
    wheels.mavi();
    EXPECT_EQ(prefs().ReadInt("Coins"), 299);
    EXPECT_EQ(paint("WheelPaint"), before);
    EXPECT_EQ(at<Label>("/WheelCoins")->text, "299 $");
    // The exact price again. No frame runs between the call and the checks, so mavi itself has to
    // update both the label and the material.
    prefs().WriteInt("Coins", 300);
    wheels.mavi();
    EXPECT_EQ(prefs().ReadInt("Coins"), 0);
    EXPECT_EQ(at<Label>("/WheelCoins")->text, "0 $");
    EXPECT_EQ(paint("WheelPaint"), glm::vec4(0, 1, 1, 1));
}

} // namespace
} // namespace hb::test
