// An exception from one component's call stays with that component: it is logged with
// the component's type and object, the component is switched off, and the frame, the
// component beside it and every other object carry on.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine_fixture.hpp"

namespace hb::test {
namespace {

class Faulty : public Component {
  public:
    std::string when; // the call that throws; empty: none
    int calls = 0;

    static void describe(Schema<Faulty>& s) {
        s.field("when", &Faulty::when);
        s.handler("explode", &Faulty::explode);
        s.message("Explode", &Faulty::explode);
    }
    void start() override { maybeThrow("start"); }
    void fixedUpdate() override { maybeThrow("fixedUpdate"); }
    void update() override { maybeThrow("update"); }
    void lateUpdate() override { maybeThrow("lateUpdate"); }
    void explode() { maybeThrow("handler"); }

  private:
    void maybeThrow(const std::string& call) {
        if (call == when) {
            ++calls;
            if (call == "lateUpdate") throw 42; // not even an exception type
            throw std::runtime_error("boom in " + call);
        }
    }
};

struct FaultCase {
    const char* name;
    const char* when;      // the call that throws
    bool viaMessage;       // a handler reached by sendMessage rather than a bound control
    const char* what;      // the logged reason
};

class CallFaults : public EngineTest, public ::testing::WithParamInterface<FaultCase> {
  protected:
    void SetUp() override {
        TypeRegistry::instance().add<Faulty>("Faulty");
        load("faults");
        engine.log().takeNew();
    }
    // Handlers only run when something calls them; frame calls come with the frame.
    void provoke(const FaultCase& c) {
        if (std::string(c.when) != "handler") return;
        if (c.viaMessage) path("/Box")->sendMessage("Explode");
        else at<Counter>("/Button")->onFire[0].invoke();
    }
};

TEST_P(CallFaults, DisableOnlyTheComponentThatThrew) {
    const FaultCase& c = GetParam();
    auto* faulty = at<Faulty>("/Box");
    auto* calm = at<Faulty>("/Other");
    faulty->when = c.when;
    calm->when = "never";
    provoke(c);
    frames(3);
    provoke(c); // a bound handler is still called when asked (as for any disabled component)
    EXPECT_EQ(faulty->calls, std::string(c.when) == "handler" ? 2 : 1) << "frame calls went on after it threw";
    EXPECT_FALSE(faulty->enabled());
    EXPECT_TRUE(faulty->faulted());
    std::vector<std::string> expected{std::string("Faulty on Box: ") + c.what};
    if (std::string(c.when) == "handler") expected.push_back(expected.front());
    EXPECT_EQ(engine.log().takeNew(), expected);
    // The neighbour on the same object and the one elsewhere go on.
    calls().clear();
    frames(2);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "next:update"), 2);
    EXPECT_TRUE(calm->enabled());
    // Enabled again by the game, it runs again.
    faulty->setEnabled(true);
    EXPECT_FALSE(faulty->faulted());
}

INSTANTIATE_TEST_SUITE_P(
    Engine, CallFaults,
    ::testing::Values(FaultCase{"start", "start", false, "boom in start"},
                      FaultCase{"fixedUpdate", "fixedUpdate", false, "boom in fixedUpdate"},
                      FaultCase{"update", "update", false, "boom in update"},
                      FaultCase{"lateUpdate", "lateUpdate", false, "unknown error"},
                      FaultCase{"handler", "handler", false, "boom in handler"},
                      FaultCase{"message", "handler", true, "boom in handler"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hb::test
