// The UI system's widget list: widgets join and leave it as they are shown, hidden, made
// and destroyed, and the draw order it keeps (shared by painting and hit tests) follows
// every change that moves a widget: showing it again, a new parent, a changed layer.
#include "platform/ui/ui_draw_order.hpp"
#include "ui_fixture.hpp"

namespace hb::test {
namespace {

// Destroys its own object from a click handler, as a "close" button of a pop-up may.
class SelfDestruct : public Component {
  public:
    static void describe(Schema<SelfDestruct>& s) { s.handler("boom", &SelfDestruct::boom); }
    void boom() {
        uiCalls().push_back("boom");
        gameObject().destroy();
    }
};

// Makes a button over the top left corner in its first update.
class Maker : public Component {
  public:
    Ref<Button> made;
    static void describe(Schema<Maker>&) {}
    void update() override {
        if (made)
            return;
        GameObject* g = gameObject().scene().createObject("Made");
        Button* b = g->addComponent<Button>();
        b->anchor = b->pivot = {0, 0};
        b->position = {0, 0};
        b->size = {150, 150};
        made = Ref<Button>(b);
    }
};

class WidgetListTest : public UiTest {
  protected:
    WidgetListTest() {
        TypeRegistry::instance().add<SelfDestruct>("SelfDestruct");
        TypeRegistry::instance().add<Maker>("Maker");
        load("stack");
        engine.runFrame(1.0 / 60.0);
    }
    void tap(glm::vec2 at) {
        ui().pointerDown(*engine.scene(), UiInteraction::kMouse, at);
        ui().pointerUp(*engine.scene(), UiInteraction::kMouse, at);
    }
    Calls frame() {
        engine.runFrame(1.0 / 60.0);
        return takeCallNames();
    }
    std::vector<std::string> drawn() {
        std::vector<std::string> names;
        for (Widget* w : widgetsInDrawOrder(*engine.scene()))
            names.push_back(w->gameObject().name());
        return names;
    }
    const UiWork& work() { return engine.service<UiSystem>().widgets().work(); }

    const glm::vec2 overlap{250, 200}; // where Front lies over Back
    const glm::vec2 inner{1100, 150};  // Inner, inside Group, over the Floor panel
    const glm::vec2 bomb{1050, 500};   // the Bomb button, over the Floor panel
    const Calls allDrawn{"Back", "Front", "Floor", "Inner", "Inner2", "Bomb", "Lift"};
};

TEST_F(WidgetListTest, TheTopButtonInDrawOrderGetsEachClickOnce) {
    EXPECT_EQ(drawn(), allDrawn);
    tap(overlap);
    tap(overlap);
    ui().pointerUp(*engine.scene(), UiInteraction::kMouse, overlap); // no press: no click
    EXPECT_EQ(frame(), (Calls{"index 2", "index 2"}));

    // A layer changed at run time lifts the button that lay below.
    at<Button>("/Back")->drawLayer = 1;
    tap(overlap);
    EXPECT_EQ(frame(), (Calls{"index 1"}));
    at<Button>("/Back")->drawLayer = 0;
    tap(overlap);
    EXPECT_EQ(frame(), (Calls{"index 2"}));

    // So does a new parent drawn above: the child follows its layer, keeping its place on
    // screen (the full-screen label lays it out as the window does).
    path("/Back")->transform().setParent(&path("/Lift")->transform());
    EXPECT_EQ(drawn(), (Calls{"Front", "Floor", "Inner", "Inner2", "Bomb", "Lift", "Back"}));
    tap(overlap);
    EXPECT_EQ(frame(), (Calls{"index 1"}));
    // Back at the root again, now last in scene order: above Front, below the label.
    path("/Lift/Back")->transform().setParent(nullptr);
    EXPECT_EQ(drawn(), (Calls{"Front", "Floor", "Inner", "Inner2", "Bomb", "Back", "Lift"}));
    tap(overlap);
    EXPECT_EQ(frame(), (Calls{"index 1"}));
}

TEST_F(WidgetListTest, AWidgetShownAgainTakesBackItsPlace) {
    struct Case {
        const char* how;
        void (*hide)(Button&, bool);
    };
    for (Case c : {Case{"object hidden", [](Button& b, bool off) { b.gameObject().setActive(!off); }},
                   Case{"component off", [](Button& b, bool off) { b.setEnabled(!off); }}}) {
        SCOPED_TRACE(c.how);
        Button& front = *at<Button>("/Front");
        c.hide(front, true);
        tap(overlap);
        EXPECT_EQ(frame(), (Calls{"index 1"}));
        EXPECT_EQ(drawn(), (Calls{"Back", "Floor", "Inner", "Inner2", "Bomb", "Lift"}));
        c.hide(front, false);
        EXPECT_EQ(drawn(), allDrawn); // in scene order again, not at the end
        tap(overlap);
        EXPECT_EQ(frame(), (Calls{"index 2"}));
    }
}

TEST_F(WidgetListTest, ButtonsUnderAHiddenParentTakeNoPress) {
    path("/Group")->setActive(false);
    EXPECT_EQ(drawn(), (Calls{"Back", "Front", "Floor", "Bomb", "Lift"}));
    const UiInteraction::Hit hit = ui().hitTest(*engine.scene(), inner);
    EXPECT_EQ(hit.control, nullptr);
    EXPECT_TRUE(hit.onUi); // the panel below still keeps it from the game
    tap(inner);
    tap({1100, 350});
    EXPECT_EQ(frame(), Calls{});
    path("/Group")->setActive(true);
    tap(inner);
    EXPECT_EQ(frame(), (Calls{"index 3"}));
}

TEST_F(WidgetListTest, AWidgetMadeDuringAFrameIsDrawnOnTopAndClickableTheNextFrame) {
    Maker* maker = path("/Recorder")->addComponent<Maker>();
    std::vector<Button*> clicked;
    Button::clickObserver = [&clicked](Button& b) { clicked.push_back(&b); };
    engine.runFrame(1.0 / 60.0);
    ASSERT_TRUE(maker->made);
    EXPECT_EQ(drawn(), (Calls{"Back", "Front", "Floor", "Inner", "Inner2", "Bomb", "Made", "Lift"}));
    tap({120, 120}); // over Back as well: the new button lies above it
    Button::clickObserver = nullptr;
    EXPECT_EQ(clicked, std::vector<Button*>{maker->made.get()});
    EXPECT_EQ(frame(), Calls{});
}

TEST_F(WidgetListTest, AButtonDestroyedByItsOwnClickHandlerLeavesTheList) {
    tap(bomb);
    tap(bomb); // two taps in one frame: the second finds it gone
    EXPECT_EQ(frame(), (Calls{"boom"}));
    EXPECT_EQ(path("/Bomb"), nullptr);
    EXPECT_EQ(drawn(), (Calls{"Back", "Front", "Floor", "Inner", "Inner2", "Lift"}));
    const UiInteraction::Hit hit = ui().hitTest(*engine.scene(), bomb);
    EXPECT_EQ(hit.control, nullptr);
    EXPECT_TRUE(hit.onUi);

    // Held down while its handler destroys it: the release finds nothing to let go.
    load("stack");
    engine.runFrame(1.0 / 60.0);
    tap(bomb);
    ui().pointerDown(*engine.scene(), UiInteraction::kMouse, bomb);
    EXPECT_EQ(frame(), (Calls{"boom"}));
    ui().pointerUp(*engine.scene(), UiInteraction::kMouse, bomb);
    EXPECT_EQ(frame(), Calls{});
}

TEST_F(WidgetListTest, TheOrderIsRebuiltOnlyAfterAChange) {
    widgetsInDrawOrder(*engine.scene());
    const uint64_t sorts = work().sorts;
    for (int i = 0; i < 5; ++i) {
        tap({1700, 900});
        engine.runFrame(1.0 / 60.0);
        widgetsInDrawOrder(*engine.scene());
    }
    EXPECT_EQ(work().sorts, sorts);
    path("/Front")->setActive(false);
    widgetsInDrawOrder(*engine.scene());
    ui().hitTest(*engine.scene(), overlap);
    EXPECT_EQ(work().sorts, sorts + 1);
}

} // namespace
} // namespace hb::test
