/*
 * Drives the engine through console scripts and checks the exit code, the printed output and the
 * error text. Each test feeds lines to runScript and then looks at the captured streams, and at
 * times at the engine itself. The scripts of one test share an engine, so its scene, time and
 * field values carry over from one run to the next.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine_fixture.hpp"
#include "platform/engine/console.hpp"

namespace hb::test {
namespace {

class ConsoleTest : public EngineTest {
  protected:
    // Both streams are emptied first, so out and err hold the text of the latest script only.
    int run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        return engine.console().runScript(in, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(ConsoleTest, ReadsWritesAndChecksFields) {
    // The label written through #b is read back through #pb, so both reach the same Probe. Hiding
    // /B turns the second shown from true to false.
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
    // Only get and shown print here: four gets and two showns make the six lines. A reference to
    // an object prints as its path.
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
    // The scene command accounts for one frame of 1/60 s, run before dt changes; run 1 at dt 0.25
    // then adds four frames, one second.
    EXPECT_DOUBLE_EQ(engine.time(), 1.0 / 60.0 + 1.0);
    // Unlike an unknown command, which exits with 2, an unavailable one is reported on out and the
    // script still exits with 0.
    EXPECT_EQ(out.str(), "unavailable: drive\n");
    EXPECT_EQ(run("log\n"), 0);
    EXPECT_EQ(run("dump objects\n"), 0);
    EXPECT_EQ(out.str(),
              R"({"objects":[{"active":true,"components":[],"layer":0,"name":"Nothing","position":[0.0,0.0,0.0],"tag":"Untagged"}],"scene":"empty"})"
              "\n");
}

// Counts and durations have fixed ranges, and a duration is also limited by the frames it needs:
// 86400 s at 0.001 is 86400000 frames, over the 10000000 allowed. 1e39 is a valid double but too
// big for a float, while 1e400 does not fit a double either and so is not taken as a number.
TEST_F(ConsoleTest, CountsDurationsAndFloatsOutsideTheirLimitsAreRefused) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (Case c : {
             Case{"frames 2147483647\n", "frames takes a count from 0 to 10000000, not '2147483647'"},
             Case{"frames 99999999999999999999999\n",
                  "frames takes a count from 0 to 10000000, not '99999999999999999999999'"},
             Case{"frames -3\n", "frames takes a count from 0 to 10000000, not '-3'"},
             Case{"frames 1e3\n", "not an integer: '1e3'"},
             Case{"run 1e18\n", "run takes 0 to 86400 seconds (24 h of game time), not '1e18'"},
             Case{"run -0.5\n", "run takes 0 to 86400 seconds (24 h of game time), not '-0.5'"},
             Case{"run nan\n", "not a number: 'nan'"},
             Case{"run inf\n", "not a number: 'inf'"},
             Case{"run 1e400\n", "not a number: '1e400'"},
             Case{"run 2s\n", "not a number: '2s'"},
             Case{"dt 0.001\nrun 86400\n",
                  "run 86400 at dt 0.001 is 86400000 frames, more than the limit of 10000000"},
             Case{"scene refs\ncall /A Probe.setAmount 1e39\n", "out of range for a float: '1e39'"},
             Case{"scene refs\ncall /A Probe.setAmount -1e300\n", "out of range for a float: '-1e300'"},
         }) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script), 2);
        const std::string err_ = err.str();
        // Searches from "line " on to pass over the colon after "error"; what follows the line
        // number's colon is the message, whichever line failed.
        const size_t colon = err_.find(": ", err_.find("line "));
        EXPECT_EQ(err_.substr(colon + 2), std::string(c.message) + "\n");
    }
    // The two frames come from the two scripts that load refs.
    EXPECT_EQ(engine.frameCount(), 2u) << "a refused count or duration runs no frame";
    EXPECT_FLOAT_EQ(at<Probe>("/A")->amount, 2.5f);
    // The limits themselves are allowed: zero is a valid count and duration, and 3e38 is still
    // below the largest float, about 3.4e38.
    EXPECT_EQ(run("frames 0\nrun 0\ncall /A Probe.setAmount 3e38\n"), 0) << err.str();
    EXPECT_FLOAT_EQ(at<Probe>("/A")->amount, 3e38f);
}

TEST_F(ConsoleTest, RestOfLineArgumentsLoseTheirQuotesAndKeepTheirBlanks) {
    // Blanks survive inside and outside the quotes: both double blanks in the second label come
    // back.
    EXPECT_EQ(run("scene refs\n"
                  "set #b Probe.label \"in quotes\"\n"
                  "get #pb Probe.label\n"
                  "set #b Probe.label two  \"quoted  words\"\n"
                  "get #pb Probe.label\n"
                  "call /B Probe.say \"\"\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "in quotes\ntwo  quoted  words\n");
    EXPECT_EQ(at<Probe>("/B")->lastText, "");
}

TEST_F(ConsoleTest, ErrorLinesQuoteAtMostAFewHundredCharactersOfTheInput) {
    const std::string huge(10 << 20, 'x');
    // The huge text stands in turn as a command, as a value of the wrong type and as an expected
    // value, since each reaches the error line by another message.
    for (const std::string& script : {huge + "\n", "scene refs\nset /A Probe.count " + huge + "\n",
                                      "scene refs\nexpect /A Probe.label " + huge + "\n"}) {
        run(script);
        SCOPED_TRACE(err.str().substr(0, 80));
        EXPECT_LT(err.str().size(), 700u);
        EXPECT_NE(err.str().find("xxxxxxxxxx"), std::string::npos);
        EXPECT_EQ(err.str().back(), '\n');
    }
    run(huge + "\n");
    // The quote is cut after kEchoLimit characters and followed by the full size: 10 << 20 is
    // 10485760 bytes.
    EXPECT_EQ(err.str(), "error: line 1: unknown command '" + std::string(kEchoLimit, 'x') +
                             "... (10485760 bytes)'\n");
}

} // namespace
} // namespace hb::test
