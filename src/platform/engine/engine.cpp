/*
 * Drives the game frame by frame: runFrame advances the clocks, then calls systems, components and
 * routines in a fixed order, and loads a requested scene once the frame is over. Systems are kept
 * sorted by priority and walked through a shared snapshot, so adding one during a walk does not
 * disturb it. Scene changes go through replaceScene, which takes the old scene down before the new
 * one goes live. The most recently constructed engine is the current one, which free functions
 * such as engine() and logLine use.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <regex>

#include "platform/engine/console.hpp"
#include "platform/engine/launch_trace.hpp"
#include "platform/engine/scene_loader.hpp"

namespace hb {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8; // a slow frame must not spiral
} // namespace

double routineClockTime() { return g_current ? g_current->time() : 0.0; }
uint64_t routineClockFrame() { return g_current ? g_current->frameCount() : 0; }

Engine& engine() {
    if (!g_current) {
        std::fprintf(stderr, "haulbay: no engine is running\n");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::current() { return g_current; }

Engine::Engine() : assetDir(HB_ASSET_DIR), console_(std::make_unique<Console>(*this)) {
    // Remembers the engine that was current, and the destructor puts it back. Nested engines must
    // therefore be destroyed in reverse order of construction.
    previous_ = g_current;
    g_current = this;
    registerEngineCommands(*console_);
}

// The scene goes first, while the systems it may use still exist, and routines are cancelled
// before any system is destroyed.
Engine::~Engine() {
    if (scene_) {
        forEachSystem([](System& s) { s.sceneUnloading(); });
        scene_->shutDown();
        scene_.reset();
    }
    routines_.cancelAll();
    // Services go in reverse order of creation: later ones may use earlier ones.
    while (!systems_.empty()) {
        std::unique_ptr<System> last = std::move(systems_.back());
        systems_.pop_back();
        // The slot is emptied and the call order rebuilt before last goes out of scope, so a
        // system's destructor finds no pointer to itself in either.
        std::replace(services_.begin(), services_.end(), last.get(), static_cast<System*>(nullptr));
        refreshCallOrder();
    }
    services_.clear();
    g_current = previous_;
}

size_t Engine::nextServiceSlot() {
    static std::atomic<size_t> slots{0};
    return slots++;
}

void Engine::addService(size_t slot, std::unique_ptr<System> s) {
    if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
    services_[slot] = s.get();
    // Lower priorities come first, and upper_bound puts a newcomer after its equals: with 0, 10,
    // 10 in place, another 10 goes last and a 5 goes second.
    auto pos = std::upper_bound(systems_.begin(), systems_.end(), s->priority(),
                                [](int p, const std::unique_ptr<System>& x) { return p < x->priority(); });
    systems_.insert(pos, std::move(s));
    refreshCallOrder();
}

// Builds a new list instead of editing the old one, which a walk in progress may still hold.
void Engine::refreshCallOrder() {
    auto order = std::make_shared<std::vector<System*>>();
    for (auto& x : systems_) order->push_back(x.get());
    callOrder_ = std::move(order);
}

// A service made during a phase joins from the next phase on; the walk keeps its own list.
template <class F> void Engine::forEachSystem(F&& call) {
    const std::shared_ptr<const std::vector<System*>> order = callOrder_;
    if (order)
        for (System* s : *order) call(*s);
}

void Engine::objectReparented(GameObject& g) {
    forEachSystem([&g](System& s) { s.objectReparented(g); });
}

// Each component of the list as it stood when the phase began is checked at its turn. Those
// that were not running then can only be running at their turn if something switched on
// meanwhile, so until that happens only the running ones are visited.
template <class F> void Engine::forEachActive(Scene::FrameCall which, F&& call) {
    if (!scene_) return;
    Scene& scene = *scene_;
    const Scene::Callees callees = scene.callees(which);
    const std::vector<Component*>& all = *callees.all;
    const uint64_t on = scene.switchedOn();
    const bool perFrame = which != Scene::FrameCall::WillRender;
    auto callIfRunning = [&call, perFrame](Component* c) {
        if (c->runsFrameCall(perFrame)) guardedCall(*c, [&] { call(*c); });
    };
    // from is the first index not yet handled. If 1 and 4 of six components are running and 1
    // switches something on, the loop stops with from at 2, and components 2 to 5 are then each
    // checked in turn.
    size_t from = 0;
    for (uint32_t i : *callees.running) {
        if (scene.switchedOn() != on) break;
        callIfRunning(all[i]);
        from = i + 1;
    }
    if (scene.switchedOn() != on)
        for (size_t j = from; j < all.size(); ++j) callIfRunning(all[j]);
}

const std::string& Engine::activeSceneName() const {
    static const std::string none;
    return scene_ ? scene_->name() : none;
}

// A holder is listed once however often it asks, so a single release undoes repeated holds.
void Engine::holdTime(const void* holder) {
    if (!timeHeldBy(holder))
        timeHolds_.push_back(holder);
}

void Engine::releaseTime(const void* holder) {
    std::erase(timeHolds_, holder);
}

bool Engine::timeHeldBy(const void* holder) const {
    return std::find(timeHolds_.begin(), timeHolds_.end(), holder) != timeHolds_.end();
}

void Engine::queueStart(Component* c) {
    if (c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

void Engine::startPending() {
    std::vector<Ref<Component>> pending;
    // Starts queued by a running start land in the emptied queue and wait for the next frame, and
    // the list being walked does not change.
    pending.swap(startQueue_);
    for (auto& r : pending)
        if (Component* c = r.get()) guardedCall(*c, [c] { c->runStart(); });
}

void Engine::runFrame(double dt) {
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    };
    // Held in an optional so that the flag can be cleared before the frame function returns; the
    // destructor also clears it if a phase throws.
    std::optional<InFrame> inFrame(std::in_place, inFrame_);
    ++frame_;
    const float scale = timeScale();
    deltaTime_ = static_cast<float>(dt * scale);
    unscaledDeltaTime_ = static_cast<float>(dt);
    time_ += dt * scale; // summed in double so that long runs keep exact time

    startPending();
    forEachSystem([](System& s) { s.beginFrame(); });

    accumulator_ += deltaTime_;
    int steps = 0;
    // Spends the scaled time in whole fixed steps and carries the remainder over to the next
    // frame. The 1e-9 keeps rounding error from delaying a step that is due.
    while (accumulator_ + 1e-9 >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        inFixedStep_ = true;
        forEachActive(Scene::FrameCall::Fixed, [](Component& c) { c.fixedUpdate(); });
        forEachSystem([](System& s) { s.fixedStep(kFixedStep); });
        inFixedStep_ = false;
        forEachSystem([](System& s) { s.afterFixedStep(); });
        accumulator_ -= kFixedStep;
        ++steps;
    }
    // After hitting the cap, drops the backlog down to one step at most, so one slow frame does
    // not make the following ones run at the cap too.
    if (steps == kMaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, double(kFixedStep));

    forEachSystem([](System& s) { s.uiEvents(); });
    forEachActive(Scene::FrameCall::Update, [](Component& c) { c.update(); });
    routines_.resumeDue(time_, frame_);
    forEachActive(Scene::FrameCall::Late, [](Component& c) { c.lateUpdate(); });
    forEachSystem([](System& s) { s.render(); });
    routines_.resumeEndOfFrame(frame_);
    forEachSystem([](System& s) { s.endFrame(); });

    if (scene_) scene_->collectGarbage();
    for (auto& hook : frameHooks_) hook();
    // Must come before the pending load: with the flag still set, loadSceneNow would only put the
    // name back as pending.
    inFrame.reset();
    if (!pendingScene_.empty()) {
        std::string name;
        // Emptied before loading, so that a loadScene call made while the new scene goes live is
        // kept for the end of the next frame.
        name.swap(pendingScene_);
        std::string error;
        if (!loadSceneNow(name, &error)) logLine(error);
    }
}

void Engine::loadScene(const std::string& name) { pendingScene_ = name; }

// During a frame this only stores the name and returns true, so true does not mean the scene is
// already live. A failure of that later load goes to the log instead of error.
bool Engine::loadSceneNow(const std::string& name, std::string* error) {
    if (!isValidSceneName(name)) {
        if (error) *error = "bad scene name '" + name + "': use letters, digits, '_' and '-' only";
        return false;
    }
    if (inFrame_) {
        loadScene(name);
        return true;
    }
    return loadSceneFile(assetDir / "scenes" / (name + ".json"), name, error);
}

bool Engine::loadSceneFile(const std::filesystem::path& file, const std::string& name,
                           std::string* error) {
    if (inFrame_) {
        if (error) *error = "a scene file cannot be loaded in the middle of a frame";
        return false;
    }
    // Load hooks run before the file is read, so they also run for a load that then fails. In that
    // case the current scene stays in place.
    for (auto& hook : loadHooks_) hook(name);
    SceneLoader loader(assetDir);
    std::string why;
    std::unique_ptr<Scene> next;
    {
        LaunchPhase phase("scene file " + name);
        next = loader.load(file, name, why);
    }
    if (!next) {
        if (error) *error = why;
        return false;
    }
    LaunchPhase phase("scene live (awake, systems)");
    replaceScene(std::move(next));
    return true;
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
    if (scene_) {
        forEachSystem([](System& s) { s.sceneUnloading(); });
        scene_->shutDown();
    }
    // Drops starts still queued from the old scene. This has to happen before goLive, or starts
    // queued by the new scene would be lost.
    startQueue_.clear();
    scene_ = std::move(next);
    scene_->goLive();
    forEachSystem([](System& s) { s.sceneLoaded(); });
}

} // namespace hb
