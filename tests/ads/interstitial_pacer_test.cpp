// The interstitial between yards: every third start of a yard in one run of the game. A yard
// restarted in the same engine counts; an engine made later in the same process is a new run.
#include "ads/InterstitialPacer.hpp"
#include "ads_fixture.hpp"

namespace hb::test {
namespace {

class InterstitialPacerTest : public AdsTest {
  protected:
    // Starts the paced scene on `e` and gives its advert time to load (1 s here): whether an
    // interstitial then stands over the game with its clock stopped.
    static bool startShowsAdvert(Engine& e) {
        std::string error;
        EXPECT_TRUE(e.loadSceneNow("paced", &error)) << error;
        e.runFrames(120, 1.0 / 60.0);
        const bool showing = e.service<AdvertService>().showing() != 0;
        EXPECT_EQ(showing, e.timeScale() == 0.0f) << "the clock stops exactly while it shows";
        return showing;
    }
};

TEST_F(InterstitialPacerTest, EveryThirdRestartInOneEngineShowsOne) {
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i)
        shown.push_back(startShowsAdvert(engine));
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(InterstitialPacer::starts(), 3);
}

TEST_F(InterstitialPacerTest, EachNewEngineCountsFromTheStart) {
    // Benches and tests run yards one engine after another; none of them may meet an advert
    // that stops its clock because earlier engines started yards.
    for (int i = 0; i < 4; ++i) {
        Engine next;
        next.assetDir = engine.assetDir;
        EXPECT_FALSE(startShowsAdvert(next)) << "engine " << i + 1;
        EXPECT_EQ(InterstitialPacer::starts(), 1);
    }
}

} // namespace
} // namespace hb::test
