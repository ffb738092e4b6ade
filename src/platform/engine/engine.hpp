#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/debug_log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/system.hpp"

namespace hb {

class Console;

// One frame, in this order:
//  1. start pending components      2. systems' beginFrame (input)
//  3. fixed steps of 0.02 s (at most 8 per frame): fixedUpdate, systems' fixedStep
//     (one physics step), systems' afterFixedStep (trigger and collision events)
//  4. systems' uiEvents (bound handlers)   5. update   6. due routines   7. lateUpdate
//  8. systems' render (onWillRender, cameras, UI)   9. end-of-frame routines
// 10. systems' endFrame, free what was destroyed, frame hooks, and a requested scene
//     load replaces the scene; its first frame is the next one.
// Every list is snapshotted before it is walked: what a phase creates starts later.
// An exception from a component's call is caught at that call (see guardedCall): the
// component is switched off and the frame goes on.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    static Engine* current();

    double time() const { return time_; }
    // The frame time; inside fixedUpdate the fixed step.
    float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    static constexpr float kFixedStep = 0.02f;
    float fixedDeltaTime() const { return kFixedStep; }
    // This frame's time before the time scale: what runs while the game is paused uses it.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    uint64_t frameCount() const { return frame_; }
    // Game time runs at the set scale, and stops while anything holds it (the pause menu, an
    // advert on screen). Each holder lets go of its own hold only, so holds taken in one order
    // may end in any other without leaving the game frozen or running under a menu.
    float timeScale() const { return timeHolds_.empty() ? timeScale_ : 0.0f; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    void holdTime(const void* holder);
    void releaseTime(const void* holder);
    bool timeHeldBy(const void* holder) const;

    Random& random() { return random_; }
    DebugLog& log() { return log_; }
    RoutineScheduler& routines() { return routines_; }
    Console& console() { return *console_; }

    // Components ask for services many times a frame: each service type has a fixed slot,
    // so a lookup is an index rather than a hash of the type's name.
    template <class S> S& service() {
        if (S* s = findService<S>()) return *s;
        auto s = std::make_unique<S>();
        S& ref = *s;
        addService(serviceSlot<S>(), std::move(s));
        return ref;
    }
    template <class S> S* findService() const {
        const size_t slot = serviceSlot<S>();
        return slot < services_.size() ? static_cast<S*>(services_[slot]) : nullptr;
    }

    // Scenes. Names are letters, digits, '_' and '-'; files live in assetDir/scenes.
    std::filesystem::path assetDir;
    Scene* scene() { return scene_.get(); }
    const std::string& activeSceneName() const;
    // Loads at once, outside the frame. On failure the current scene stays and
    // `error` says why. Asked for during a frame, it becomes a loadScene: replacing
    // the scene mid-frame would free the objects whose calls are running.
    bool loadSceneNow(const std::string& name, std::string* error = nullptr);
    bool loadSceneFile(const std::filesystem::path& file, const std::string& name,
                       std::string* error = nullptr);
    // Asks for a load at the end of this frame (what the game's components call).
    void loadScene(const std::string& name);
    void reloadScene() { loadScene(activeSceneName()); }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }

    void runFrame(double dt);
    void runFrames(int n, double dt) {
        for (int i = 0; i < n; ++i) runFrame(dt);
    }

    // Called at the end of every frame (the store's periodic flush, recording...).
    void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
    // Called with the scene's name just before a scene file is read (loading screens).
    void addLoadHook(std::function<void(const std::string&)> hook) { loadHooks_.push_back(std::move(hook)); }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void queueStart(Component* c);
    // Tells the systems that a live object got another parent (Transform::setParent).
    void objectReparented(GameObject& g);

  private:
    static size_t nextServiceSlot();
    template <class S> static size_t serviceSlot() {
        static const size_t slot = nextServiceSlot();
        return slot;
    }
    void addService(size_t slot, std::unique_ptr<System> s);
    void refreshCallOrder();
    void replaceScene(std::unique_ptr<Scene> next);
    void startPending();
    template <class F> void forEachActive(Scene::FrameCall which, F&& call);
    template <class F> void forEachSystem(F&& call);

    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::vector<const void*> timeHolds_;
    double accumulator_ = 0.0;
    bool inFixedStep_ = false;
    uint64_t frame_ = 0;
    Random random_;
    DebugLog log_;
    RoutineScheduler routines_;
    std::unique_ptr<Console> console_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<System*> services_; // by service slot; null where this engine has none
    std::vector<std::unique_ptr<System>> systems_; // in call order
    std::shared_ptr<const std::vector<System*>> callOrder_; // the same, for walks
    std::vector<std::function<void()>> frameHooks_;
    std::vector<std::function<void(const std::string&)>> loadHooks_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

// The running engine; components use it for time, random numbers, the log and scenes.
Engine& engine();

} // namespace hb
