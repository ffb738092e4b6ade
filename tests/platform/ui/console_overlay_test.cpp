// The in-game console: typing a line, running it, its output and errors, history.
#include <SDL_events.h>

#include "platform/ui/console_overlay.hpp"
#include "platform/ui/ui_sdl_input.hpp"
#include "ui_fixture.hpp"

namespace hb::test {
namespace {

// The zeroed event leaves the modifier keys unset.
SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}
SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's text array holds 32 bytes with the terminator; longer text would be cut here, so
    // longer lines go through enter().
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

class ConsoleOverlayTest : public UiTest {
  protected:
    ConsoleOverlayTest() : console(engine.console()) { load("widgets"); }
    // Returns whether the event was taken; false means it is left for the game.
    bool feed(const SDL_Event& e) {
        return routeUiEvent(e, engine.scene(), ui(), &console, {{1, 1}, {1920, 1080}});
    }
    // SDL hands long text over in pieces of under 32 bytes.
    void enter(const std::string& line) {
        // Pieces of 16 bytes fit the event: the 33 bytes of "expect /Hud/Volume Slider.value 7" go
        // as 16, 16 and 1. A cut could split a multi-byte character, so lines should be plain
        // ASCII.
        for (size_t i = 0; i < line.size(); i += 16)
            feed(typed(line.substr(i, 16).c_str()));
        feed(key(SDLK_RETURN));
    }
    std::vector<std::string> output() const {
        return {console.output().begin(), console.output().end()};
    }
    ConsoleOverlay console;
};

TEST_F(ConsoleOverlayTest, F1OpensItAndEnterRunsTheLine) {
    // While the console is closed, text passes through; the "get" must not turn up in the line
    // checked below.
    EXPECT_FALSE(feed(typed("get")));
    EXPECT_TRUE(feed(key(SDLK_F1)));
    ASSERT_TRUE(console.isOpen());
    EXPECT_TRUE(feed(typed("text /Hud/Titlx")));
    EXPECT_TRUE(feed(key(SDLK_BACKSPACE)));
    EXPECT_TRUE(feed(typed("e")));
    EXPECT_EQ(console.line(), "text /Hud/Title");
    EXPECT_TRUE(feed(key(SDLK_RETURN)));
    EXPECT_EQ(console.line(), "");
    enter("press /Hud/Go");
    EXPECT_EQ(takeCallNames(), (Calls{"clicked"})); // the command ran its frame
    EXPECT_TRUE(feed(key(SDLK_a)));                 // no key reaches the game while open
    EXPECT_TRUE(feed(key(SDLK_ESCAPE)));
    EXPECT_FALSE(console.isOpen());
    EXPECT_FALSE(feed(key(SDLK_a)));
    EXPECT_EQ(output(),
              (std::vector<std::string>{"> text /Hud/Title", "Şoför Garajı", "> press /Hud/Go"}));
}

TEST_F(ConsoleOverlayTest, BadLinesPrintTheirErrorAndTheGameGoesOn) {
    console.setOpen(true);
    enter("fly away");
    enter("get /Nope Slider.value");
    enter("expect /Hud/Volume Slider.value 7");
    // A blank line is neither echoed nor reported, so the output ends with the failed expect.
    enter("   ");
    EXPECT_EQ(output(),
              (std::vector<std::string>{
                  "> fly away", "error: unknown command 'fly'", "> get /Nope Slider.value",
                  "error: no object at '/Nope'", "> expect /Hud/Volume Slider.value 7",
                  "expect failed: /Hud/Volume Slider.value: expected 7, got 5"}));
}

TEST_F(ConsoleOverlayTest, UpAndDownWalkThroughEarlierLines) {
    console.setOpen(true);
    enter("frames 1");
    enter("frames 2");
    enter("frames 2"); // a repeat is kept once
    feed(typed("draft"));
    feed(key(SDLK_UP));
    EXPECT_EQ(console.line(), "frames 2");
    feed(key(SDLK_UP));
    EXPECT_EQ(console.line(), "frames 1");
    // Already at the oldest line, so Up changes nothing.
    feed(key(SDLK_UP));
    EXPECT_EQ(console.line(), "frames 1");
    feed(key(SDLK_DOWN));
    // The first Down returns to "frames 2", the second goes past the newest line and leaves an
    // empty one; "draft" does not come back.
    feed(key(SDLK_DOWN));
    EXPECT_EQ(console.line(), "");
}

TEST_F(ConsoleOverlayTest, OnlyTheLastLinesAreKept) {
    for (size_t i = 0; i < ConsoleOverlay::kKeptLines; ++i)
        console.print("line " + std::to_string(i));
    console.print("a\nb\n");
    EXPECT_EQ(console.output().size(), ConsoleOverlay::kKeptLines);
    EXPECT_EQ(console.output().front(), "line 2");
    EXPECT_EQ(console.output().back(), "b");
}

} // namespace
} // namespace hb::test
