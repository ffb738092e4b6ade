// What a player sees of the UI: drawn with ImGui on the offscreen EGL context, read back.
// The pictures land in /tmp (ui_demo.png, ui_icons.png, ui_loading.png, ui_console.png).
#include <glm/gtx/string_cast.hpp>

#include "gl_canvas.hpp"
#include "platform/ui/ui_icons.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "ui_fixture.hpp"

namespace hb::test {
namespace {

glm::ivec4 pixel(const Pixels& image, glm::vec2 at) {
    return image.at(at);
}
bool near(glm::ivec4 a, glm::ivec4 b, int tolerance = 6) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}
// Pixels of `rect` close to `colour`.
int count(const Pixels& image, const ScreenRect& rect, glm::ivec4 colour, int tolerance = 6) {
    int n = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x)
            n += near(pixel(image, glm::vec2(x, y)), colour, tolerance);
    return n;
}

const glm::ivec4 kClear{51, 77, 102, 255}; // the plain background behind the widgets

class UiDrawTest : public UiTest {
  protected:
    void SetUp() override {
        std::string why;
        if (!GlCanvas::available(&why))
            GTEST_SKIP() << why;
        canvas = std::make_unique<GlCanvas>();
        ui = std::make_unique<UiRenderer>(engine);
        std::string error;
        ASSERT_TRUE(ui->init(&error)) << error;
    }
    void TearDown() override {
        ui.reset();
        canvas.reset();
    }
    void begin(glm::ivec2 size) { canvas->begin(size, glm::vec4(kClear) / 255.0f); }
    Pixels drawScene(glm::ivec2 size) {
        begin(size);
        ui->drawUi(*engine.scene(), glm::vec2(size));
        return canvas->read();
    }
    void save(const Pixels& image, const std::string& file) {
        std::string error;
        EXPECT_TRUE(canvas->save(image, file, &error)) << error;
    }

    std::unique_ptr<GlCanvas> canvas;
    std::unique_ptr<UiRenderer> ui;
};

TEST_F(UiDrawTest, TheDemoHudDrawsOverTheYard) {
    load("hud");
    UiTest::ui().focus(at<InputField>("/Hud/Settings/Plate")); // the focus ring and caret
    const glm::ivec2 size(1280, 720);
    canvas->drawYard(size);
    ui->drawUi(*engine.scene(), glm::vec2(size));
    const Pixels image = canvas->read();
    save(image, "/tmp/ui_demo.png");

    const float s = Widget::canvasScale(glm::vec2(size));
    // The settings panel, between its first two rows, is its own near-white.
    EXPECT_TRUE(near(pixel(image, glm::vec2(960, 445) * s), {246, 246, 246, 255}, 8))
        << glm::to_string(pixel(image, glm::vec2(960, 445) * s));
    // The clock's white digits are there, and the hidden magenta marker is not.
    const ScreenRect clock = at<Label>("/Hud/TopBar/Clock")->screenRect(glm::vec2(size));
    EXPECT_GT(count(image, clock, {255, 255, 255, 255}, 12), 200);
    const ScreenRect marker = at<Panel>("/Hud/HiddenMarker")->screenRect(glm::vec2(size));
    EXPECT_EQ(count(image, marker, {255, 0, 255, 255}, 40), 0);
}

TEST_F(UiDrawTest, AWidgetAnchoredRightIsDrawnAtTheRightEdgeOfAWideWindow) {
    load("layout");
    for (glm::ivec2 size : {glm::ivec2(2560, 1080), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(size.x);
        const Pixels image = drawScene(size);
        const float s = Widget::canvasScale(glm::vec2(size));
        const float y = size.y / 2.0f;
        // White, 100 reference px wide, 20 in from the edge.
        EXPECT_TRUE(near(pixel(image, glm::vec2(size.x - 70 * s, y)), {255, 255, 255, 255}));
        EXPECT_TRUE(near(pixel(image, glm::vec2(size.x - 10 * s, y)), kClear));
        EXPECT_TRUE(near(pixel(image, glm::vec2(size.x - 130 * s, y)), kClear));
    }
}

TEST_F(UiDrawTest, EveryNamedSpriteDrawsAnIconAndAnUnknownNameOnlyItsColour) {
    load("icons");
    const glm::vec2 size(1920, 1080);
    const Pixels image = drawScene(glm::ivec2(size));
    save(image, "/tmp/ui_icons.png");
    const glm::ivec4 cell{56, 107, 168, 255};
    for (GameObject* g : engine.scene()->roots()) {
        const Image* icon = g->transform().find("Icon")->gameObject().getComponent<Image>();
        SCOPED_TRACE(icon->sprite);
        const ScreenRect r = icon->screenRect(size);
        const int area = static_cast<int>(r.size().x * r.size().y);
        const int background = count(image, r, cell, 4);
        const int drawn = area - background;
        if (isKnownSprite(icon->sprite)) {
            EXPECT_GT(drawn, area / 12);      // a shape...
            EXPECT_GT(background, area / 20); // ...not a filled square
        } else {
            EXPECT_GT(count(image, r, {255, 255, 255, 255}, 4), area * 9 / 10);
        }
    }
}

TEST_F(UiDrawTest, LoadingScreenFillsTheWindowWithItsProgress) {
    const glm::ivec2 size(1280, 720);
    begin(size);
    ui->drawLoadingScreen(glm::vec2(size), 0.5f);
    const Pixels image = canvas->read();
    save(image, "/tmp/ui_loading.png");
    const float s = Widget::canvasScale(glm::vec2(size));
    const float barY = size.y / 2.0f + 60 * s;
    EXPECT_TRUE(
        near(pixel(image, glm::vec2(size.x / 2.0f - 225 * s, barY)), {255, 189, 41, 255}, 10));
    EXPECT_FALSE(
        near(pixel(image, glm::vec2(size.x / 2.0f + 225 * s, barY)), {255, 189, 41, 255}, 40));
    EXPECT_FALSE(
        near(pixel(image, glm::vec2(5, 5)), kClear, 10)); // nothing of the frame behind shows
}

// A launch bakes the fonts on a worker thread while the window opens; the interface must
// draw the same from that atlas as from one baked on the spot, and free it once.
TEST_F(UiDrawTest, FontsBakedAheadDrawTheSameAsFontsBakedAtInit) {
    const glm::ivec2 size(640, 360);
    auto loadingScreen = [&](UiRenderer& renderer) {
        begin(size);
        renderer.drawLoadingScreen(glm::vec2(size), 0.5f, "Yükleniyor... 42");
        return canvas->read();
    };
    const Pixels bakedAtInit = loadingScreen(*ui);
    ui.reset();
    UiRenderer::prefetchFonts();
    UiRenderer::prefetchFonts(); // a second call starts no second baking
    for (int round = 0; round < 2; ++round) { // the prefetched atlas, then a fresh one
        SCOPED_TRACE(round);
        auto again = std::make_unique<UiRenderer>(engine);
        std::string error;
        ASSERT_TRUE(again->init(&error)) << error;
        const Pixels image = loadingScreen(*again);
        EXPECT_EQ(image.rgba, bakedAtInit.rgba);
        again->shutdown();
        again->shutdown();
    }
}

TEST_F(UiDrawTest, AnOpenDropdownListDrawsAboveEverything) {
    load("hud");
    const glm::vec2 size(1280, 720);
    UiInteraction& in = UiTest::ui();
    in.setWindowSize(size);
    auto* quality = at<Dropdown>("/Hud/Settings/Quality");
    const ScreenRect box = quality->screenRect(size);
    const glm::vec2 mid = (box.min + box.max) * 0.5f;
    in.pointerDown(*engine.scene(), UiInteraction::kMouse, mid);
    in.pointerUp(*engine.scene(), UiInteraction::kMouse, mid);
    ASSERT_EQ(in.openDropdown(), quality);
    const Pixels image = drawScene(glm::ivec2(size));
    save(image, "/tmp/ui_dropdown.png");
    // The last row covers the slider's track, which would be blue or grey there.
    const ScreenRect last = dropdownListRows(*quality, size).back();
    EXPECT_TRUE(near(pixel(image, {last.max.x - 8, (last.min.y + last.max.y) * 0.5f}),
                     {255, 255, 255, 255}));
}

TEST_F(UiDrawTest, ConsoleOverlayDrawsOverTheTop) {
    load("hud");
    ui->console().setOpen(true);
    ui->console().print("> text /Hud/TopBar/Clock\n02:45");
    ui->console().typeText("press /Hud/Settings/Continue");
    const Pixels image = drawScene({1280, 720});
    save(image, "/tmp/ui_console.png");
    EXPECT_TRUE(near(pixel(image, glm::vec2(640, 100)), {12, 14, 18, 255}, 30));
}

} // namespace
} // namespace hb::test
