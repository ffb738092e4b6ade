// Every text of the shipped screens fits its box and the panel or button it sits on, at
// the smallest and the largest window the settings offer. The texts components write at
// run time are tried in their longest forms.
#include <gtest/gtest.h>

#include "app/register_all.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_text_fit.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {
namespace {

// What components write into labels that the scene leaves empty or short.
struct RunTimeText {
    const char* id;
    const char* text;
};
const RunTimeText kRunTimeTexts[] = {
    {"bayHintText", "STRAIGHTEN UP BETWEEN THE LINES"},
    {"hitchText", "NOT HITCHED: PULL FORWARD, LINE UP, BACK STRAIGHT UNDER IT"},
    {"trailerAngle", "75° L"},
    {"bayDistance", "120 m"},
    {"coinLabel", "2,147,483,647 $"},
    {"coinPopup", "+1,000,000 $"},
    {"score", "$150"},
    {"currentCaption", "TIME TAKEN"},
    {"current", "59:59"},
    {"best", " 59:59"},
    {"clock", "59:59"},
    {"collisions", "3"},
    {"statCoins", "2147483647 $"},
    {"bonusBefore", "2147483647"},
    {"truckPrice", "3000 $"},
    {"offerText", "3000 $"},
    {"wheelCoins", "2,147,483,647 $"},
    {"timeOfferButton", "No video - try again"},
    {"loading", "Loading..."},
};

class TextFitTest : public ::testing::TestWithParam<const char*> {
  protected:
    TextFitTest() {
        static const bool registered = (registerAllTypes(), true);
        (void)registered;
        PrefsStore::Install(nullptr);
        engine.assetDir = HB_ASSET_DIR;
    }
    ~TextFitTest() override { PrefsStore::Install(nullptr); }
    Engine engine;
};

// The panel or button a label is drawn on; none for a label set beside its parent (a
// caption under a button).
const Widget* panelUnder(const Label& label, glm::vec2 window) {
    const Transform* parent = label.transform().parent();
    if (!parent)
        return nullptr;
    const GameObject& g = parent->gameObject();
    const Widget* w = g.getComponent<Panel>();
    if (!w)
        w = g.getComponent<Button>();
    const ScreenRect box = label.screenRect(window);
    return w && w->screenRect(window).contains(box.min + box.size() * 0.5f) ? w : nullptr;
}

std::string describe(const Label& l, const TextFit& f) {
    std::string path;
    for (const Transform* t = &l.transform(); t; t = t->parent())
        path = "/" + t->gameObject().name() + path;
    return path + " \"" + l.shownText() + "\": " + std::to_string(f.lines) + " line(s), ink " +
           std::to_string(f.ink.size().x) + "x" + std::to_string(f.ink.size().y) + " in box " +
           std::to_string(f.box.size().x) + "x" + std::to_string(f.box.size().y);
}

TEST_P(TextFitTest, EveryTextFitsItsPanelAtTheSmallestAndLargestWindow) {
    std::string error;
    ASSERT_TRUE(engine.loadSceneNow(GetParam(), &error)) << error;
    Scene& scene = *engine.scene();
    for (const RunTimeText& t : kRunTimeTexts)
        if (auto* g = dynamic_cast<GameObject*>(scene.findById(t.id))) {
            Label* l = g->getComponent<Label>();
            if (!l)
                if (Button* b = g->getComponent<Button>())
                    l = b->label();
            if (l)
                l->text = t.text;
        }

    static const TextMeasurer measurer;
    int measured = 0;
    for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(2560, 1440)}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        for (GameObject* g : scene.objectsInOrder()) {
            const Label* l = g->getComponent<Label>();
            if (!l || l->text.empty())
                continue;
            ++measured;
            const TextFit fit = measurer.measure(*l, window);
            EXPECT_TRUE(fit.fitsBox()) << describe(*l, fit);
            if (const Widget* under = panelUnder(*l, window)) {
                EXPECT_TRUE(fit.fitsIn(under->screenRect(window)))
                    << describe(*l, fit) << " spills over " << under->gameObject().name();
            }
        }
    }
    EXPECT_GT(measured, 20);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, TextFitTest,
                         ::testing::Values("levels", "giris", "garaj", "routes", "cargo"));

} // namespace
} // namespace hb
