/*
 * Gives test scenes two component types whose reactions can be read back afterwards. Engine
 * callbacks and the Ping message append lines that start with the probe's label to one shared
 * list, while the other handlers change fields of the probe itself. The per-frame callbacks are
 * logged only while recordFrames is set, which keeps the lifecycle lines easy to find when a scene
 * runs for many frames.
 */
#pragma once
// Small components that record what the engine does to them, for the runtime tests.
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace hb::test {

// The static lives in an inline function, so all test files that include this header append to the
// same vector. Nothing here empties it: a test that compares the whole list has to clear it first.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

class Probe : public Component {
  public:
    std::string label = "?";
    bool recordFrames = false;
    Ref<GameObject> other;
    Ref<Probe> peer;
    int count = 0;
    float amount = 0;
    std::string lastText;

    static void describe(Schema<Probe>& s) {
        s.field("label", &Probe::label)
            .field("recordFrames", &Probe::recordFrames)
            .field("other", &Probe::other)
            .field("peer", &Probe::peer)
            .field("count", &Probe::count)
            .field("amount", &Probe::amount);
        s.handler("bump", &Probe::bump).handler("add", &Probe::add).handler("say", &Probe::say)
            .handler("setAmount", &Probe::setAmount);
        s.message("Ping", &Probe::ping);
    }
    void bump() { ++count; }
    void add(int n) { count += n; }
    void say(std::string t) { lastText = std::move(t); }
    void setAmount(float a) { amount = a; }
    // An empty sender is logged as "null" instead of being dereferenced.
    void ping(Ref<GameObject> from) { calls().push_back(label + ":ping:" + (from ? from->name() : "null")); }

    void awake() override { rec("awake"); }
    void onEnable() override { rec("onEnable"); }
    void onDisable() override { rec("onDisable"); }
    void start() override { rec("start"); }
    void update() override {
        if (recordFrames) rec("update");
    }
    void lateUpdate() override {
        if (recordFrames) rec("lateUpdate");
    }
    void fixedUpdate() override {
        if (recordFrames) rec("fixedUpdate");
    }
    void onDestroy() override { rec("onDestroy"); }

  private:
    void rec(const char* what) { calls().push_back(label + ":" + what); }
};

// Counts something in the scene for the button binding tests.
class Counter : public Component {
  public:
    Bindings onFire;
    static void describe(Schema<Counter>& s) { s.field("onFire", &Counter::onFire); }
};

inline void registerProbes() {
    TypeRegistry::instance().add<Probe>("Probe");
    TypeRegistry::instance().add<Counter>("Counter");
}

} // namespace hb::test
