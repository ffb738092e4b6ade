#include <gtest/gtest.h>

#include <sstream>

#include "engine_fixture.hpp"
#include "platform/engine/console.hpp"

namespace hb::test {
namespace {

class ConsoleTest : public EngineTest {
  protected:
    int run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        return engine.console().runScript(in, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(ConsoleTest, ReadsWritesAndChecksFields) {
    EXPECT_EQ(run("scene refs\n"
                  "get /A Probe.amount\n"
                  "set #b Probe.label a label with blanks\n"
                  "get #pb Probe.label\n"
                  "get tag:Untagged Probe.other\n"
                  "get type:Counter GameObject.name\n"
                  "call /A Probe.add 4\n"
                  "call /B Probe.say hello there\n"
                  "expect /A Probe.count 4\n"
                  "expect /A Transform.position 0 0 0\n"
                  "shown /A Probe.other\n"
                  "set /B GameObject.active false\n"
                  "shown /A Probe.other\n"
                  "expect-shown /B false\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "2.5\na label with blanks\n/B\nButton\ntrue\nfalse\n");
    EXPECT_EQ(at<Probe>("/B")->lastText, "hello there");
}

TEST_F(ConsoleTest, BadLinesExitTwoAndFailedExpectationsExitOne) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    for (Case c : {Case{"scene refs\nfly away\n", 2, "error: line 2: unknown command 'fly'\n"},
                   Case{"scene refs\nget /Nope Probe.count\n", 2, "error: line 2: no object at '/Nope'\n"},
                   Case{"scene refs\nget /A Probe.nothing\n", 2, "error: line 2: Probe has no field 'nothing'\n"},
                   Case{"scene refs\nset /A Probe.count many\n", 2,
                        "error: line 2: expected an integer, got 'many'\n"},
                   Case{"frames lots\n", 2, "error: line 1: not an integer: 'lots'\n"},
                   Case{"seed -1\n", 2,
                        "error: line 1: not a seed (a whole number, 0 or more): '-1'\n"},
                   Case{"scene ../../etc\n", 2,
                        "error: line 1: bad scene name '../../etc': use letters, digits, '_' and '-' only\n"},
                   Case{"scene refs\n# a comment\n\nexpect /A Probe.count 3\n", 1,
                        "expect failed: line 4: /A Probe.count: expected 3, got 0\n"}}) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script), c.code);
        EXPECT_EQ(err.str(), c.message);
    }
}

TEST_F(ConsoleTest, RunCoversTheGameTimeAndLaterCommandsAnswerUnavailable) {
    EXPECT_EQ(run("scene empty\ndt 0.25\nrun 1\ndrive 1 0 0\n"), 0) << err.str();
    EXPECT_DOUBLE_EQ(engine.time(), 1.0 / 60.0 + 1.0);
    EXPECT_EQ(out.str(), "unavailable: drive\n");
    EXPECT_EQ(run("log\n"), 0);
    EXPECT_EQ(run("dump objects\n"), 0);
    EXPECT_EQ(out.str(),
              R"({"objects":[{"active":true,"components":[],"layer":0,"name":"Nothing","position":[0.0,0.0,0.0],"tag":"Untagged"}],"scene":"empty"})"
              "\n");
}

} // namespace
} // namespace hb::test
