/*
 * Loads a scene with a colour loader for each stored colour index and reads the result back from
 * two render materials. The stored value goes in before the load, and both materials must end up
 * with the same colour.
 */
#include "platform/kit/garage/colour_loader.hpp"

#include "kit_garage_fixture.hpp"
#include "platform/render/material.hpp"

namespace hb::test {
namespace {

class ColourLoaderTest : public KitGarageTest {
  protected:
    glm::vec4 paint(const char* material) { return engine.service<RenderSystem>().material(material)->color(); }
};

TEST_F(ColourLoaderTest, PaintsEveryColourOfTheTableIncludingTheLast) {
    struct Case {
        int stored, applied;
        glm::vec4 colour;
        bool logged;
    } cases[] = {{0, 0, {1, 0, 0, 1}, false},
                 {7, 7, {0, 0, 0, 1}, false},
                 {8, 8, {0.5f, 0.25f, 0.75f, 1}, false},
                 {12, 8, {0.5f, 0.25f, 0.75f, 1}, true},
                 {-1, 0, {1, 0, 0, 1}, true}};
    // 8 is the last valid index, so 12 is brought down to 8 and -1 up to 0. Each of those two logs
    // one line, while 0, 7 and 8 log nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs().WriteInt("TruckColor4", c.stored);
        prefs().WriteInt("TruckColor0", 3); // another truck's colour
        load("kit_colour");
        EXPECT_EQ(at<ColourLoader>("/Truck")->applied, c.applied);
        EXPECT_EQ(paint("TruckPaint"), c.colour);
        EXPECT_EQ(paint("TruckPaint2"), c.colour);
        EXPECT_EQ(newLog().size(), c.logged ? 1u : 0u);
    }
}

} // namespace
} // namespace hb::test
