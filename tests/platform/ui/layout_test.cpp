// Anchors against the 1920x1080 reference, scaled to the window, and the draw order.
#include "platform/ui/ui_draw_order.hpp"
#include "ui_fixture.hpp"

namespace hb::test {
namespace {

void expectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST_F(UiTest, EdgeAnchorsStayOnTheWindowEdgesAtEveryShape) {
    load("layout");
    struct Case {
        glm::vec2 window;
        float scale; // the reference fits the window
    };
    for (Case c :
         {Case{{1920, 1080}, 1.0f}, Case{{2560, 1080}, 1.0f}, Case{{1280, 720}, 2.0f / 3.0f},
          Case{{1024, 768}, 1024.0f / 1920.0f}, Case{{1080, 2400}, 0.5625f}}) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const glm::vec2 w = c.window;
        const float s = c.scale;
        // 20 reference px in from the right edge, centred vertically.
        expectRect(at<Image>("/RightEdge")->screenRect(w), {w.x - 120 * s, w.y / 2 - 50 * s},
                   {w.x - 20 * s, w.y / 2 + 50 * s});
        expectRect(at<Image>("/TopLeft")->screenRect(w), {20 * s, 20 * s}, {120 * s, 120 * s});
        expectRect(at<Image>("/Centre")->screenRect(w), w / 2.0f - glm::vec2(100, 50) * s,
                   w / 2.0f + glm::vec2(100, 50) * s);
        // A child is laid out in its parent: the bar keeps its reference width, centred
        // at the bottom, and the coin sits at the bar's left end.
        const float barLeft = w.x / 2 - 960 * s;
        expectRect(at<Image>("/Bar/Coin")->screenRect(w), {barLeft + 10 * s, w.y - 90 * s},
                   {barLeft + 90 * s, w.y - 10 * s});
    }
}

TEST_F(UiTest, TouchAreasAreAtLeastTheTouchSize) {
    load("layout");
    const Widget* coin = at<Image>("/Bar/Coin"); // 80 x 80: grows to 90 around its centre
    expectRect(coin->touchRect({1920, 1080}), {5, 985}, {95, 1075});
    expectRect(coin->touchRect({960, 540}), {2.5f, 492.5f}, {47.5f, 537.5f});
    const Widget* centre = at<Image>("/Centre"); // 200 x 100: already large enough
    expectRect(centre->touchRect({1920, 1080}), {860, 490}, {1060, 590});
}

TEST_F(UiTest, DrawOrderIsLayerThenSceneOrderAndChildrenNeverFallBehindTheirParent) {
    load("order");
    std::vector<std::string> names;
    for (Widget* w : widgetsInDrawOrder(*engine.scene()))
        names.push_back(w->gameObject().name());
    // B's layer 2 lifts its child; C1's own layer 5 puts it on top; hidden and switched-off
    // widgets are not drawn.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "C", "C2", "Last", "B", "B1", "C1"}));
}

} // namespace
} // namespace hb::test
