/*
 * Draws the UI's icons from simple shapes in code, with no image files. drawSprite looks a name up
 * in the table from sprites(), builds an IconPen for the target rectangle and hands it to the
 * drawing function found there. Those functions work in the pen's units from -1 to 1 with y down,
 * so they know nothing of pixels, turn or tint. Within each, later shapes cover earlier ones, so
 * the order of the calls matters.
 */
#include "platform/ui/ui_icons.hpp"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/icon_pen.hpp"

namespace hb {

namespace {
using V = glm::vec2;
using C = glm::vec4;

const C kWhite{1, 1, 1, 1};
const C kDark{0.16f, 0.18f, 0.21f, 1};
const C kRubber{0.13f, 0.14f, 0.16f, 1};
const C kMetal{0.36f, 0.39f, 0.44f, 1};
const C kSteel{0.66f, 0.70f, 0.75f, 1};
const C kGold{1.0f, 0.80f, 0.18f, 1};
const C kGoldDark{0.86f, 0.56f, 0.06f, 1};
const C kRed{0.91f, 0.22f, 0.20f, 1};
const C kGreen{0.27f, 0.78f, 0.35f, 1};
const C kOrange{1.0f, 0.58f, 0.12f, 1};
const C kGrey{0.58f, 0.61f, 0.65f, 1};
const C kShade{0, 0, 0, 0.32f};

// Ten points, 36 degrees apart, alternate between the outer and inner radius. With y down, -90
// degrees is straight up, so the first tip points upward.
std::vector<V> starPoints(float outer, float inner) {
    std::vector<V> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = (-90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(r * V(std::cos(a), std::sin(a)));
    }
    return pts;
}

void wheel(IconPen& p) {
    p.ring({0, 0}, 0.8f, 0.22f, kRubber);
    p.ring({0, 0}, 0.8f, 0.06f, {0.30f, 0.32f, 0.36f, 1});
    for (V end : {V(-0.72f, 0.06f), V(0.72f, 0.06f), V(0, 0.72f)})
        p.line({0, 0.06f}, end, 0.17f, kRubber);
    p.disc({0, 0.06f}, 0.28f, kRubber);
    p.disc({0, 0.06f}, 0.13f, kSteel);
    p.rect({-0.09f, -0.99f}, {0.09f, -0.6f}, 0.04f, kOrange); // shows how far it is turned
}

void pedal(IconPen& p, V lo, V hi, int ribs, C accent) {
    // A drop shadow, shifted right and down, so it has to be drawn before the plate.
    p.rect(lo + V(0.05f, 0.07f), hi + V(0.05f, 0.07f), 0.16f, kShade);
    p.rect(lo, hi, 0.16f, kMetal);
    const float inset = (hi.x - lo.x) * 0.18f;
    for (int i = 0; i < ribs; ++i) {
        // Dividing by ribs + 1 leaves equal gaps at both ends: the gas pedal is 1.84 high, so its
        // 5 ribs lie about 0.307 apart, the first at y = -0.613.
        const float y = lo.y + (hi.y - lo.y) * (static_cast<float>(i) + 1.0f) / (ribs + 1.0f);
        p.line({lo.x + inset, y}, {hi.x - inset, y}, 0.08f, kSteel);
    }
    p.rectOutline(lo, hi, 0.16f, 0.08f, accent);
}

void handbrake(IconPen& p) {
    p.ring({0, 0}, 0.56f, 0.12f, kRed);
    p.text("P", {0, 0.02f}, 0.78f, kRed);
    // Two arcs of 70 degrees, centred on 180 and 0 degrees, bracket the ring left and right.
    p.arc({0, 0}, 0.84f, 145, 215, 0.11f, kRed);
    p.arc({0, 0}, 0.84f, -35, 35, 0.11f, kRed);
}

void reverse(IconPen& p, bool on) {
    if (on) {
        p.rect({-0.8f, -0.8f}, {0.8f, 0.8f}, 0.26f, kOrange);
        p.text("R", {0, 0.03f}, 1.1f, kWhite);
    } else {
        p.rectOutline({-0.76f, -0.76f}, {0.76f, 0.76f}, 0.24f, 0.1f, kGrey);
        p.text("R", {0, 0.03f}, 1.1f, kGrey);
    }
}

void camera(IconPen& p) {
    p.rect({-0.38f, -0.68f}, {0.18f, -0.3f}, 0.08f, kDark);
    p.rect({-0.88f, -0.45f}, {0.88f, 0.7f}, 0.18f, kDark);
    p.disc({0, 0.12f}, 0.4f, kSteel);
    p.disc({0, 0.12f}, 0.27f, {0.16f, 0.27f, 0.42f, 1});
    p.disc({-0.09f, 0.03f}, 0.08f, kWhite);
    p.rect({0.5f, -0.32f}, {0.72f, -0.18f}, 0.03f, kGold);
}

void pause(IconPen& p) {
    p.rect({-0.5f, -0.7f}, {-0.14f, 0.7f}, 0.1f, kWhite);
    p.rect({0.14f, -0.7f}, {0.5f, 0.7f}, 0.1f, kWhite);
}

// One trumpet of an air horn along +x: a thin tube from `x0` that flares out to a bell
// at `x1`, open toward the right.
void trumpet(IconPen& p, float x0, float x1, float y, float tube, float bell, C colour) {
    constexpr int kSteps = 10;
    std::vector<V> top, bottom;
    for (int i = 0; i <= kSteps; ++i) {
        // With tube 0.09 and bell 0.3, halfway along (t = 0.5) r is only 0.09 + 0.21 * 0.125 =
        // 0.116.
        const float t = static_cast<float>(i) / kSteps;
        // Narrow for most of its length, then opening fast: the flare reads as a horn's.
        const float r = tube + (bell - tube) * t * t * t;
        const float x = x0 + (x1 - x0) * t;
        top.push_back({x, y - r});
        bottom.push_back({x, y + r});
    }
    // The upper edge runs left to right and the lower edge back again, so the points form one
    // closed loop of 22.
    std::vector<V> rim(top.begin(), top.end());
    rim.insert(rim.end(), bottom.rbegin(), bottom.rend());
    // Seen from the middle of its mouth, every point of the outline is in view.
    p.fan({x1, y}, rim, colour);
    p.line({x1 - 0.05f, y - bell * 0.8f}, {x1 - 0.05f, y + bell * 0.8f}, 0.07f, kShade);
}

// A truck's twin air horns, a long and a short trumpet on one bracket.
void horn(IconPen& p) {
    trumpet(p, -0.62f, 0.86f, -0.3f, 0.09f, 0.3f, kWhite);
    trumpet(p, -0.62f, 0.5f, 0.32f, 0.09f, 0.26f, kWhite);
    p.rect({-0.92f, -0.46f}, {-0.56f, 0.48f}, 0.1f, kWhite);
    p.line({-0.74f, -0.3f}, {-0.74f, 0.32f}, 0.08f, kShade); // the air line between them
}

void coin(IconPen& p) {
    p.disc({0, 0}, 0.9f, kGoldDark);
    p.disc({0, -0.04f}, 0.8f, kGold);
    p.ring({0, -0.04f}, 0.6f, 0.07f, kGoldDark);
    p.fan(
        {0, -0.04f},
        [] {
            auto pts = starPoints(0.34f, 0.15f);
            // Moves the star up to the centre of the coin's face, which is also the fan's centre.
            for (V& v : pts)
                v.y -= 0.04f;
            return pts;
        }(),
        kGoldDark);
    p.arc({0, -0.04f}, 0.7f, 200, 250, 0.08f, {1, 1, 1, 0.7f});
}

void star(IconPen& p, bool filled) {
    const std::vector<V> pts = starPoints(0.96f, 0.42f);
    if (filled) {
        p.fan({0, 0.04f}, pts, kGold);
        p.outline(pts, 0.07f, kGoldDark);
    } else {
        p.fan({0, 0.04f}, pts, {0.5f, 0.52f, 0.56f, 0.35f});
        p.outline(pts, 0.09f, kGrey);
    }
}

void lock(IconPen& p) {
    // From 180 to 360 degrees clockwise the arc passes over the top; its ends at x = -0.42 and
    // 0.42 continue into the two legs below.
    p.arc({0, -0.22f}, 0.42f, 180, 360, 0.17f, kSteel);
    p.line({-0.42f, -0.23f}, {-0.42f, 0.05f}, 0.17f, kSteel);
    p.line({0.42f, -0.23f}, {0.42f, 0.05f}, 0.17f, kSteel);
    // Drawn after the shackle so the body hides the ends of its legs, which reach y = 0.05.
    p.rect({-0.66f, -0.06f}, {0.66f, 0.86f}, 0.14f, kGold);
    p.disc({0, 0.3f}, 0.13f, kDark);
    p.fill({{-0.06f, 0.3f}, {0.06f, 0.3f}, {0.1f, 0.62f}, {-0.1f, 0.62f}}, kDark);
}

// dir is 1 for an arrow to the left and -1 for one to the right: the tip sits at x = -0.85 * dir.
void arrow(IconPen& p, float dir) {
    p.fill({{-0.85f * dir, 0}, {-0.12f * dir, -0.72f}, {-0.12f * dir, 0.72f}}, kWhite);
    // Mirroring swaps the ends: for dir = -1, a is 0.2 and b is -0.8, so min and max put them back
    // in order.
    const float a = -0.2f * dir, b = 0.8f * dir;
    p.rect({std::min(a, b), -0.27f}, {std::max(a, b), 0.27f}, 0.08f, kWhite);
}

void play(IconPen& p) {
    p.fill({{-0.48f, -0.76f}, {0.78f, 0}, {-0.48f, 0.76f}}, kWhite);
}

void home(IconPen& p) {
    p.rect({0.38f, -0.76f}, {0.6f, -0.3f}, 0.03f, kWhite);
    p.fill({{0, -0.92f}, {0.96f, -0.02f}, {-0.96f, -0.02f}}, kWhite);
    p.rect({-0.66f, -0.12f}, {0.66f, 0.86f}, 0.06f, kWhite);
    p.rect({-0.2f, 0.3f}, {0.2f, 0.86f}, 0.04f, kShade);
}

void retry(IconPen& p) {
    // The arc covers 295 degrees and leaves a gap of 65 at the top, where the arrow head goes.
    constexpr float from = -60.0f, to = 235.0f, r = 0.6f;
    p.arc({0, 0}, r, from, to, 0.2f, kWhite);
    const float a = from * 3.14159265f / 180.0f;
    const V at = r * V(std::cos(a), std::sin(a));
    const V back(std::sin(a), -std::cos(a)); // along the arc, against its growth
    const V out(std::cos(a), std::sin(a));
    // The tip reaches 0.36 past the arc's start into the gap, and the base sits 0.08 inside the
    // arc so the two join.
    p.fill({at + back * 0.36f, at + out * 0.34f - back * 0.08f, at - out * 0.34f - back * 0.08f},
           kWhite);
}

void next(IconPen& p) {
    p.fill({{-0.76f, -0.72f}, {0.36f, 0}, {-0.76f, 0.72f}}, kWhite);
    p.rect({0.44f, -0.72f}, {0.74f, 0.72f}, 0.08f, kWhite);
}

void garage(IconPen& p) {
    p.fill({{-0.96f, -0.32f}, {0, -0.92f}, {0.96f, -0.32f}}, kWhite);
    p.rect({-0.86f, -0.4f}, {0.86f, 0.86f}, 0.06f, kWhite);
    p.rect({-0.56f, 0.02f}, {0.56f, 0.86f}, 0.04f, {0.26f, 0.29f, 0.34f, 1});
    for (float y : {0.24f, 0.45f, 0.66f})
        p.line({-0.56f, y}, {0.56f, y}, 0.05f, {0.5f, 0.53f, 0.58f, 1});
}

using Draw = void (*)(IconPen&);
// Built once, on the first call. std::less<> lets find and count take a string_view without making
// a string.
const std::map<std::string, Draw, std::less<>>& sprites() {
    static const std::map<std::string, Draw, std::less<>> all = {
        {"wheel", wheel},
        {"pedal_gas",
         [](IconPen& p) {
             pedal(p, {-0.42f, -0.92f}, {0.42f, 0.92f}, 5, kGreen);
         }},
        {"pedal_brake",
         [](IconPen& p) {
             pedal(p, {-0.8f, -0.56f}, {0.8f, 0.66f}, 3, kRed);
         }},
        {"handbrake", handbrake},
        {"reverse_on", [](IconPen& p) { reverse(p, true); }},
        {"reverse_off", [](IconPen& p) { reverse(p, false); }},
        {"camera", camera},
        {"pause", pause},
        {"horn", horn},
        {"coin", coin},
        {"star", [](IconPen& p) { star(p, true); }},
        {"star_empty", [](IconPen& p) { star(p, false); }},
        {"lock", lock},
        {"arrow_left", [](IconPen& p) { arrow(p, 1.0f); }},
        {"arrow_right", [](IconPen& p) { arrow(p, -1.0f); }},
        {"play", play},
        {"home", home},
        {"retry", retry},
        {"next", next},
        {"garage", garage},
    };
    return all;
}
} // namespace

bool isKnownSprite(std::string_view name) {
    return sprites().count(name) != 0;
}

bool drawSprite(ImDrawList& dl, std::string_view name, const ScreenRect& rect, float degrees,
                glm::vec4 tint, const UiFonts* fonts) {
    auto it = sprites().find(name);
    if (it == sprites().end())
        return false;
    const glm::vec2 size = rect.size();
    // Half the shorter side: a rectangle of 100 by 60 gives a radius of 30.
    const float radius = std::min(size.x, size.y) * 0.5f;
    // Too small or fully transparent draws nothing yet returns true, as the name is known. The
    // negated test also stops a NaN radius.
    if (!(radius > 0.5f) || tint.a <= 0.0f)
        return true;
    IconPen pen(dl, (rect.min + rect.max) * 0.5f, radius, degrees, tint, fonts);
    it->second(pen);
    return true;
}

} // namespace hb
