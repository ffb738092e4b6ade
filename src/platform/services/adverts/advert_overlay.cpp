/*
 * Draws the two advert widgets, the full-screen card and the banner strip, and turns a press on
 * the card's button into a close. The overlay keeps no clock of its own: the service calls
 * refresh() to copy in the elapsed time, lengths and flags, and paint() derives its motion and
 * countdown from those copies. A press travels from the button's binding through the handler
 * registered in describe() to closeAdvert(), and from there to the service, which ends the show
 * and removes the overlay. The banner needs no refresh, because its picture is fixed.
 */
#include "platform/services/adverts/advert_overlay.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/services/adverts/advert_service.hpp"
#include "platform/ui/ui_painter.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {

struct Creative {
    const char* title;
    const char* tagline;
    glm::vec4 colour;
};
// Our own titles: the network serves nothing but house adverts.
constexpr Creative kCreatives[] = {
    {"Haulbay Garage", "Chrome rims, nine paints and a horn they will hear in the next yard.",
     {0.95f, 0.55f, 0.10f, 1}},
    {"Night Haul", "Park a forty-footer by floodlight. New yards every week.",
     {0.20f, 0.45f, 0.90f, 1}},
    {"Bay Master", "Four seconds in the bay, three stars on the board.",
     {0.15f, 0.70f, 0.40f, 1}},
};
// Taken from the table itself, so a new title joins the rotation without another edit.
constexpr int kCreativeCount = sizeof(kCreatives) / sizeof(kCreatives[0]);

// Wraps an index of either sign into the table. C++ % keeps the sign of its left operand, hence
// the second step: with three titles, 4 gives 1, and -1 gives -1 + 3 = 2. The service passes a
// running show count, so the titles take turns.
const Creative& creativeAt(int i) {
    return kCreatives[((i % kCreativeCount) + kCreativeCount) % kCreativeCount];
}

ScreenRect centred(glm::vec2 centre, glm::vec2 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// Looks at direct children and returns the first that carries a Button, or null when there is
// none, which refresh() checks for.
Button* closeButtonOf(GameObject& g) {
    for (Transform* c : g.transform().children())
        if (auto* b = c->gameObject().getComponent<Button>())
            return b;
    return nullptr;
}

} // namespace

// The handler's name has to match the string create() looks up, or the button's binding would not
// find it.
void AdvertOverlay::describe(Schema<AdvertOverlay>& s) {
    Widget::describe(s);
    s.handler("closeAdvert", &AdvertOverlay::closeAdvert);
}

AdvertOverlay* AdvertOverlay::create(Scene& scene) {
    GameObject* root = scene.createObject("AdvertOverlay");
    auto* overlay = root->addComponent<AdvertOverlay>();
    overlay->anchor = {0.5f, 0.5f};
    overlay->size = {8000.0f, 8000.0f}; // past every edge of any window shape
    // The layers rise in steps: banners at 900, this backdrop at 1000, the button at 1001 and its
    // caption at 1002. Keep that order when changing one of them.
    overlay->drawLayer = 1000;

    GameObject* close = scene.createObject("Close", root);
    auto* button = close->addComponent<Button>();
    button->position = {330.0f, 215.0f};
    button->size = {260.0f, 90.0f};
    button->color = {0.93f, 0.94f, 0.96f, 1.0f};
    button->drawLayer = 1001;
    // The binding pairs this overlay with a handler found by name in the type registry, so
    // AdvertOverlay has to be registered before the first one is created.
    Binding bind;
    bind.target = Ref<Component>(overlay);
    bind.handler = TypeRegistry::instance().of<AdvertOverlay>().handler("closeAdvert");
    button->onClick.push_back(bind);
    GameObject* caption = scene.createObject("Text", close);
    auto* label = caption->addComponent<Label>();
    label->text = "Close";
    label->size = button->size;
    label->fontSize = 40.0f;
    label->bold = true;
    label->color = {0.13f, 0.15f, 0.18f, 1.0f};
    label->drawLayer = 1002;
    return overlay;
}

// Runs once straight after creation as well as each frame, so the first paint already has the real
// kind and lengths in place of the member defaults.
void AdvertOverlay::refresh(const AdvertService& service) {
    rewarded_ = service.kindOf(service.showing()) == AdvertKind::Rewarded;
    earned_ = service.rewardEarned();
    canClose_ = service.canClose();
    elapsed_ = service.showElapsed();
    length_ = service.settingsSeen().videoLength;
    closeDelay_ = service.settingsSeen().interstitialCloseDelay;
    creative_ = service.creative();
    if (Button* close = closeButtonOf(gameObject())) {
        // A rewarded video can be closed at any moment, giving up the reward if it is too early.
        // An interstitial has its button switched off until the close delay has passed.
        close->gameObject().setActive(canClose_);
        if (Label* l = close->label())
            l->text = rewarded_ && !earned_ ? "Close" : (rewarded_ ? "Collect" : "Close");
    }
}

// Goes through the service because closing also releases the held game time and queues the Closed
// event; destroying the object alone would do neither. The service asks for this overlay's
// destruction within the call, so nothing after it should rely on the overlay.
void AdvertOverlay::closeAdvert() {
    if (auto* service = engine().findService<AdvertService>())
        service->closeShowing();
}

// Paints from back to front, so the order of the calls matters. Lengths are in reference units and
// are multiplied by k to fit the window.
void AdvertOverlay::paint(UiPainter& p) {
    const glm::vec2 window = p.window();
    const float k = p.scale();
    const Creative& c = creativeAt(creative_);
    p.roundRect({{0, 0}, window}, 0.0f, {0.02f, 0.03f, 0.05f, 0.92f});

    // The card drops in and settles, then breathes a little while the advert runs.
    const float in = std::clamp(elapsed_ / 0.4f, 0.0f, 1.0f);
    // The offset eases out quadratically over 0.4 s: 260 units at the start, 65 at 0.2 s (0.5 *
    // 0.5 * 260), then zero.
    const float drop = (1.0f - in) * (1.0f - in) * 260.0f * k;
    // Swells and shrinks by 1.2 percent about every 2.1 s, so the 1040-unit card varies by some 12
    // units either way.
    const float breathe = 1.0f + 0.012f * std::sin(elapsed_ * 3.0f);
    const glm::vec2 centre = window * 0.5f + glm::vec2(0.0f, drop - 20.0f * k);
    const ScreenRect card = centred(centre, glm::vec2(1040.0f, 600.0f) * k * breathe);
    p.shadow(card, 28.0f * k, 1.0f);
    p.roundRect(card, 28.0f * k, {0.97f, 0.97f, 0.98f, 1});

    // A coloured stage with a truck driving across it.
    ScreenRect stage{card.min + glm::vec2(24.0f) * k,
                     {card.max.x - 24.0f * k, card.min.y + 300.0f * k}};
    p.roundRect(stage, 20.0f * k, c.colour);
    for (int i = 0; i < 6; ++i) {
        const float w = stage.size().x;
        // Six stripes spaced a sixth of the stage apart move at 180 units a second, and fmod
        // brings one that leaves the right end back in at the left.
        const float x = std::fmod(elapsed_ * 180.0f * k + i * w / 6.0f, w);
        // The right edge is cut at the stage's width. On a stage 992 units wide, a stripe at 970
        // is drawn 22 units wide instead of sticking out by 38.
        const ScreenRect stripe{{stage.min.x + x, stage.max.y - 40.0f * k},
                                {stage.min.x + std::min(x + 60.0f * k, w), stage.max.y - 28.0f * k}};
        p.roundRect(stripe, 4.0f * k, {1, 1, 1, 0.7f});
    }
    // Back and forth along the stage, never past its ends.
    const float travel = 0.5f - 0.5f * std::cos(elapsed_ * 0.8f);
    // The truck is 360 units long, and 420 is that plus a 30-unit margin at both ends. On a
    // 992-unit stage its left edge runs from 30 to 602, so its front stops at 962. One round trip
    // takes about 7.9 s.
    const float tx = stage.min.x + 30.0f * k + travel * (stage.size().x - 420.0f * k);
    const float ground = stage.max.y - 50.0f * k;
    p.roundRect({{tx, ground - 120.0f * k}, {tx + 260.0f * k, ground - 20.0f * k}}, 8.0f * k,
                {0.96f, 0.96f, 0.96f, 1});
    p.roundRect({{tx + 270.0f * k, ground - 100.0f * k}, {tx + 360.0f * k, ground - 20.0f * k}},
                12.0f * k, {0.15f, 0.17f, 0.2f, 1});
    for (float wx : {40.0f, 200.0f, 320.0f})
        p.roundRect(centred({tx + wx * k, ground - 12.0f * k}, glm::vec2(44.0f) * k), 22.0f * k,
                    {0.1f, 0.1f, 0.1f, 1});
    p.text(c.title, {stage.min + glm::vec2(30.0f, 20.0f) * k, {stage.max.x, stage.min.y + 90.0f * k}},
           64.0f * k, true, 0, {1, 1, 1, 1}, false, true);

    const ScreenRect tagline{{card.min.x + 40.0f * k, stage.max.y + 16.0f * k},
                             {card.max.x - 40.0f * k, stage.max.y + 110.0f * k}};
    p.text(c.tagline, tagline, 34.0f * k, false, 0, {0.2f, 0.22f, 0.26f, 1});

    // Countdown and progress.
    std::string status;
    float progress = 1.0f;
    if (rewarded_) {
        // The floor of 0.01 keeps the division defined for a zero length.
        progress = std::clamp(elapsed_ / std::max(length_, 0.01f), 0.0f, 1.0f);
        // Rounds up, so the count reaches 0 only when the time is really over: 4.2 s into a 15 s
        // video leaves 10.8 and reads 11.
        const int left = static_cast<int>(std::ceil(std::max(length_ - elapsed_, 0.0f)));
        status = earned_ ? "Reward earned!" : fmt::format("Reward in {} s", left);
    } else {
        // Here the floor matters in practice, since the settings allow a close delay of 0.
        progress = std::clamp(elapsed_ / std::max(closeDelay_, 0.01f), 0.0f, 1.0f);
        const int left = static_cast<int>(std::ceil(std::max(closeDelay_ - elapsed_, 0.0f)));
        status = canClose_ ? "Advertisement" : fmt::format("Advertisement - close in {} s", left);
    }
    const ScreenRect statusRect{{card.min.x + 40.0f * k, card.max.y - 130.0f * k},
                                {card.max.x - 350.0f * k, card.max.y - 70.0f * k}};
    p.text(status, statusRect, 38.0f * k, true, 0,
           earned_ ? glm::vec4(0.1f, 0.6f, 0.25f, 1) : glm::vec4(0.13f, 0.15f, 0.18f, 1));
    const ScreenRect bar{{card.min.x + 40.0f * k, card.max.y - 56.0f * k},
                         {card.max.x - 350.0f * k, card.max.y - 40.0f * k}};
    p.roundRect(bar, 8.0f * k, {0.85f, 0.86f, 0.88f, 1});
    // Progress is clamped to 0..1 above, so the fill stays within its track.
    p.roundRect({bar.min, {bar.min.x + bar.size().x * progress, bar.max.y}}, 8.0f * k, c.colour);
    const ScreenRect badge{{stage.max.x - 90.0f * k, stage.min.y + 16.0f * k},
                           {stage.max.x - 20.0f * k, stage.min.y + 60.0f * k}};
    p.roundRect(badge, 8.0f * k, {0, 0, 0, 0.55f});
    p.text("Ad", badge, 28.0f * k, true, 1, {1, 1, 1, 1}, false);
}

void BannerStrip::describe(Schema<BannerStrip>& s) {
    Widget::describe(s);
    s.field("unit", &BannerStrip::unit);
}

BannerStrip* BannerStrip::create(Scene& scene, const std::string& unit) {
    GameObject* g = scene.createObject("AdvertBanner");
    auto* strip = g->addComponent<BannerStrip>();
    strip->unit = unit;
    strip->anchor = {0.5f, 0.0f};
    strip->pivot = {0.5f, 0.0f};
    // Converts the density-independent size to canvas pixels: 320 by 50 becomes 640 by 100. With
    // the pivot equal to the anchor, the strip hangs from the middle of the top edge.
    strip->size = glm::vec2(AdvertService::kBannerWidthDp, AdvertService::kBannerHeightDp) *
                  AdvertService::kDpScale;
    strip->drawLayer = 900;
    return strip;
}

void BannerStrip::paint(UiPainter& p) {
    const ScreenRect r = screenRect(p.window());
    const float k = p.scale();
    p.roundRect(r, 0.0f, {0.08f, 0.12f, 0.22f, 1});
    p.roundRect({r.min, {r.max.x, r.min.y + 6.0f * k}}, 0.0f, {0.98f, 0.75f, 0.12f, 1});
    const ScreenRect badge{r.min + glm::vec2(12.0f, 30.0f) * k, r.min + glm::vec2(70.0f, 74.0f) * k};
    p.roundRect(badge, 6.0f * k, {0.98f, 0.75f, 0.12f, 1});
    p.text("Ad", badge, 26.0f * k, true, 1, {0.08f, 0.12f, 0.22f, 1}, false);
    p.text("Haulbay Garage - new rims in the shop",
           {{r.min.x + 84.0f * k, r.min.y}, {r.max.x - 12.0f * k, r.max.y}}, 28.0f * k, true, 0,
           {1, 1, 1, 1}, false);
}

} // namespace hb
