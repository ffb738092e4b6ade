/*
 * Checks which of the four cargo objects in the "cargo" scene is active after a stored kargo
 * number has been read. Each case stores its number, loads the scene afresh and steps frames of
 * 0.02 s, so no case inherits the objects of the one before.
 */
#include "level/setup/gecikme.hpp"

#include "setup_fixture.hpp"

namespace hb::test {
namespace {

class GecikmeTest : public SetupTest {
  protected:
    std::vector<bool> cargoShown() {
        std::vector<bool> out;
        for (int i = 1; i <= 4; ++i)
            out.push_back(shown("/Cargo" + std::to_string(i)));
        return out;
    }
};

TEST_F(GecikmeTest, TheChosenCargoAppearsTwoSecondsIn) {
    struct Case {
        int kargo;
        std::vector<bool> after;
    } cases[] = {{1, {true, false, false, false}},
                 {2, {false, true, false, false}},
                 {3, {false, false, true, false}},
                 {4, {false, false, false, true}},
                 {0, {false, false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kargo);
        prefs().WriteInt("kargo", c.kargo);
        load("cargo");
        frames(1); // starts in the first frame
        // These are 99 frames; with the starting frame 100 have run, and the next reaches 2.00 s
        // counted from the start.
        seconds(1.98);
        EXPECT_EQ(cargoShown(), std::vector<bool>(4, false));
        frames(1);
        EXPECT_EQ(cargoShown(), c.after);
        EXPECT_TRUE(newLog().empty());
    }
}

TEST_F(GecikmeTest, ACargoValueOutOfRangeShowsNothingAndIsLogged) {
    // Zero is absent here because the test above expects it to show nothing without a log line.
    for (int k : {5, -2}) {
        prefs().WriteInt("kargo", k);
        load("cargo");
        seconds(3.0);
        EXPECT_EQ(cargoShown(), std::vector<bool>(4, false)) << k;
        EXPECT_EQ(newLog(),
                  std::vector<std::string>{"gecikme: kargo " + std::to_string(k) +
                                           " is no cargo choice (1 to 4); no cargo is shown"});
    }
}

} // namespace
} // namespace hb::test
