// The controls as a script (or a player) uses them through the console: press, slide,
// select, toggle, type and text.
#include "ui_fixture.hpp"

namespace hb::test {
namespace {

TEST_F(UiTest, PressCallsTheHandlerOnceInTheUiPhaseOfThatFrame) {
    run("scene widgets\nset /Recorder Recorder.recordFrames true\npress /Hud/Go\n");
    // Frame 2 has one fixed step; the handler runs after it and before update.
    EXPECT_EQ(takeCalls(), (Calls{"fixedUpdate @2", "clicked @2", "update @2"}));
    run("set /Recorder Recorder.recordFrames false\npress /Hud/Twice\n");
    EXPECT_EQ(takeCalls(), (Calls{"index 7 @3", "clicked @3"}));
}

TEST_F(UiTest, OverlaysDrawInTheRenderPhaseAfterTheFrameUpdates) {
    run("scene widgets\nset /Recorder Recorder.recordFrames true\n");
    engine.service<UiSystem>().overlays.push_back(
        [] { uiCalls().push_back("overlay @" + std::to_string(hb::engine().frameCount())); });
    takeCalls();
    run("frames 1\n");
    EXPECT_EQ(takeCalls(), (Calls{"fixedUpdate @2", "update @2", "overlay @2"}));
}

TEST_F(UiTest, PressOnAButtonAPlayerCannotUseDoesNothing) {
    run("scene widgets\n");
    for (const char* button : {"/Hud/Locked", "/Hud/Hidden", "/Hud/Switched", "/Hud/Menu/Inner"}) {
        SCOPED_TRACE(button);
        run(std::string("press ") + button + "\nframes 2\n");
        EXPECT_EQ(takeCalls(), Calls{});
    }
    // Shown again, the button inside the menu works.
    run("set /Hud/Menu GameObject.active true\npress /Hud/Menu/Inner\n");
    EXPECT_EQ(takeCallNames(), (Calls{"clicked"}));
}

TEST_F(UiTest, SliderPassesItsClampedValueAndWholeNumbersRound) {
    run("scene widgets\n");
    struct Case {
        const char* line;
        const char* call; // nullptr: no call (the value did not change, or cannot be used)
        const char* value;
    };
    const Case cases[] = {
        {"slide /Hud/Volume 3.4", "number 3", "3"}, {"slide /Hud/Volume 7.5", "number 8", "8"},
        {"slide /Hud/Volume 8.2", nullptr, "8"},    {"slide /Hud/Volume 12", "number 10", "10"},
        {"slide /Hud/Volume -5", "number 0", "0"},  {"slide /Hud/Mix 0.25", "number 0.25", "0.25"},
        {"slide /Hud/Mix -3", "number -1", "-1"},   {"slide /Hud/Frozen 0.5", nullptr, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        run(std::string(c.line) + "\n");
        EXPECT_EQ(takeCallNames(), c.call ? Calls{c.call} : Calls{});
        const std::string target =
            std::string(c.line).substr(6, std::string(c.line).rfind(' ') - 6);
        EXPECT_EQ(run("get " + target + " Slider.value\n"), std::string(c.value) + "\n");
    }
}

TEST_F(UiTest, DropdownPassesTheChosenIndexAndToggleItsState) {
    run("scene widgets\nselect /Hud/Quality 2\nselect /Hud/Quality 9\nselect /Hud/Quality -1\n");
    EXPECT_EQ(takeCalls(), (Calls{"index 2 @2", "index 0 @4"})); // 9 clamps to 2: no change
    EXPECT_EQ(run("get /Hud/Quality Dropdown.value\n"), "0\n");
    run("toggle /Hud/Sound\ntoggle /Hud/Sound on\ntoggle /Hud/Sound on\n");
    EXPECT_EQ(takeCalls(), (Calls{"flag false @5", "flag true @6"}));
}

TEST_F(UiTest, TypedTextIsCleanedAndReachesEndEdit) {
    run("scene widgets\n");
    struct Case {
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {"34 ABC 12", "34 ABC"}, // at most 6 characters
        {"ÇĞİÖŞÜX", "ÇĞİÖŞÜ"},   // counted in characters, not bytes
        {"a\tb\x01"
         "c\x7f"
         "d",
         "abcd"}, // control characters dropped
        {"A\xff"
         "B\xc0\xaf"
         "C\xed\xa0\x80"
         "D\xc3",
         "ABCD"}, // stray, overlong, surrogate, cut off
        {"e\xc2\x85"
         "f",
         "ef"},         // a C1 control (NEL)
        {"ğ€😀", "ğ€😀"}, // two-, three- and four-byte characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        run("type /Hud/Plate " + c.typed + "\n");
        EXPECT_EQ(takeCallNames(), (Calls{"changed " + c.kept, "text " + c.kept}));
        EXPECT_EQ(run("text /Hud/Plate\n"), c.kept + "\n");
    }
}

TEST_F(UiTest, TextReadsLabelsFieldsAndButtonCaptions) {
    EXPECT_EQ(run("scene widgets\ntext /Hud/Title\ntext /Hud/Name\ntext /Hud/Go\n"
                  "text /Recorder Recorder.display\n"),
              "Şoför Garajı\nAli\nGo\nŞoför Garajı\n");
    std::istringstream in("text /Hud/Volume\n");
    std::ostringstream out, err;
    EXPECT_EQ(engine.console().runScript(in, out, err), 2);
    EXPECT_EQ(err.str(), "error: line 1: 'Volume' shows no text\n");
}

TEST_F(UiTest, HandlersOfDestroyedComponentsAreNeverCalled) {
    load("widgets");
    auto* gone = at<Button>("/Hud/Gone");
    // Destroyed before the press, between the press and the UI phase, and the whole object.
    at<Recorder>("/Doomed")->destroy();
    run("press /Hud/Gone\n");
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_EQ(run("log\n"), "a control's handler target is gone; the press was ignored\n");

    load("widgets");
    at<Button>("/Hud/Go")->click();
    path("/Recorder")->destroy();
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(takeCalls(), Calls{});

    // The button itself going takes its pending click with it.
    load("widgets");
    gone = at<Button>("/Hud/Go");
    gone->click();
    gone->destroy();
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_EQ(engine.service<UiSystem>().pending(), 0u);
}

} // namespace
} // namespace hb::test
