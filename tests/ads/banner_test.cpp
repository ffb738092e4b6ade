// The banner strip: shown once loaded, hidden and shown again without a new request,
// removed by removebanner whichever starts first, and gone with its component.
#include "ads/banner.hpp"
#include "ads_fixture.hpp"
#include "platform/services/adverts/advert_overlay.hpp"

namespace hb::test {
namespace {

class BannerTest : public AdsTest {};

TEST_F(BannerTest, ShowsAtTheTopOnceLoadedAndHidesAndShowsTheSameView) {
    load("banner");
    frames(1);
    banner* b = at<banner>("/Banner");
    const AdvertId view = b->reklamObjesi;
    ASSERT_NE(view, 0u);
    EXPECT_FALSE(ads().bannerVisible(view)) << "still loading";
    // Fixture loads answer after 1 s; the extra tenth is margin.
    seconds(1.1);
    ASSERT_TRUE(ads().bannerVisible(view));
    auto* strip = at<BannerStrip>("/AdvertBanner");
    ASSERT_TRUE(strip);
    const ScreenRect r = strip->screenRect({1920, 1080});
    EXPECT_EQ(r.size(), glm::vec2(640, 100));
    EXPECT_EQ(r.min.y, 0.0f);
    // At 640 wide on a 1920 screen, the strip spans 640 to 1280, whose middle is 960.
    EXPECT_EQ((r.min.x + r.max.x) / 2, 960.0f);

    press("/Close");
    EXPECT_FALSE(ads().bannerVisible(view));
    EXPECT_TRUE(logged("banner kapandı"));
    press("/Open");
    EXPECT_TRUE(ads().bannerVisible(view));
    EXPECT_EQ(b->reklamObjesi, view);
    // A second request would still be Loading here, as press() runs one frame and an answer takes
    // 1 s.
    EXPECT_EQ(ads().state(view), AdvertState::Loaded) << "no new request";
}

TEST_F(BannerTest, RemovebannerHidesItWhicheverStartsFirst) {
    load("banner_removed");
    seconds(1.5);
    const AdvertId view = at<banner>("/Banner")->reklamObjesi;
    // The view outlives the hiding, so the next check can't pass merely because the view is gone.
    EXPECT_TRUE(ads().exists(view));
    EXPECT_FALSE(ads().bannerVisible(view));
    EXPECT_TRUE(logged("banner kapandı"));
}

TEST_F(BannerTest, TheViewGoesWithItsComponentAndWithItsScene) {
    load("banner");
    seconds(1.2);
    const AdvertId view = at<banner>("/Banner")->reklamObjesi;
    object("/Banner")->destroy();
    frames(1);
    EXPECT_FALSE(ads().exists(view));
    // The strip object goes too, not just the service's record of the view.
    EXPECT_EQ(object("/AdvertBanner"), nullptr);

    // The second half needs a fresh view, as the first is gone; this one ends through the change
    // of scene, with no destroy() call.
    load("banner");
    seconds(1.2);
    const AdvertId second = at<banner>("/Banner")->reklamObjesi;
    load("empty");
    frames(1);
    EXPECT_FALSE(ads().exists(second));
    EXPECT_EQ(object("/AdvertBanner"), nullptr);
}

} // namespace
} // namespace hb::test
