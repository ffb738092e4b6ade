/*
 * Gives UI tests a whole engine and a log of the handler calls that controls make. A test loads a
 * scene or runs console lines, the Recorder in that scene appends an entry for each call it gets,
 * and the test takes the list and compares it. The list is one static shared by the whole process,
 * so it outlives each engine and is emptied when a fixture is built and whenever it is taken.
 */
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {

inline std::vector<std::string>& uiCalls() {
    static std::vector<std::string> c;
    return c;
}

// Records every handler call with the frame it came in: "clicked @2", "number 3 @4".
class Recorder : public Component {
  public:
    // Off by default, so that a test sees handler calls without two kinds of entries from the
    // frame loop among them.
    bool recordFrames = false;
    Ref<Label> display;
    static void describe(Schema<Recorder>& s) {
        s.field("recordFrames", &Recorder::recordFrames).field("display", &Recorder::display);
        s.handler("clicked", &Recorder::clicked)
            .handler("number", &Recorder::number)
            .handler("index", &Recorder::index)
            .handler("flag", &Recorder::flag)
            .handler("text", &Recorder::text)
            .handler("changed", &Recorder::changed);
    }
    void clicked() { rec("clicked"); }
    void number(float v) { rec("number " + fields::formatFloat(v)); }
    void index(int i) { rec("index " + std::to_string(i)); }
    void flag(bool on) { rec(on ? "flag true" : "flag false"); }
    void text(std::string t) { rec("text " + t); }
    void changed(std::string t) { rec("changed " + t); }
    void fixedUpdate() override {
        if (recordFrames)
            rec("fixedUpdate");
    }
    void update() override {
        if (recordFrames)
            rec("update");
    }

  private:
    void rec(const std::string& what) {
        uiCalls().push_back(what + " @" + std::to_string(engine().frameCount()));
    }
};

// An engine reading scenes from tests/fixtures/ui, with the UI types and commands.
class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        registerUiTypes(TypeRegistry::instance());
        TypeRegistry::instance().add<Recorder>("Recorder");
        registerUiCommands(engine.console());
        uiCalls().clear();
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/ui";
    }
    void load(const std::string& name) {
        std::string error;
        // A failed ASSERT returns from this helper only; the calling test runs on, already marked
        // as failed.
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    // Runs console lines; fails the test on a bad line. Returns what they printed.
    std::string run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        const int code = engine.console().runScript(in, out, err);
        // EXPECT rather than ASSERT, since this method must still return a string; a script meant
        // to fail has to call runScript itself.
        EXPECT_EQ(code, 0) << err.str();
        return out.str();
    }
    GameObject* path(const std::string& p) { return engine.scene()->findByPath(p); }
    template <class T> T* at(const std::string& p) {
        GameObject* g = path(p);
        return g ? g->getComponent<T>() : nullptr;
    }
    // Handler calls since the last look.
    std::vector<std::string> takeCalls() {
        std::vector<std::string> c;
        // Swapping with an empty vector hands over the entries and clears the shared list in one
        // step.
        c.swap(uiCalls());
        return c;
    }
    // The same without the frame numbers.
    std::vector<std::string> takeCallNames() {
        // The last " @" is the cut, so "text a @b @4" gives "text a @b"; an entry without one
        // stays whole.
        std::vector<std::string> c = takeCalls();
        for (std::string& s : c)
            s = s.substr(0, s.rfind(" @"));
        return c;
    }
    UiInteraction& ui() { return engine.service<UiSystem>().interaction(); }

    Engine engine;
};

using Calls = std::vector<std::string>;

} // namespace hb::test
