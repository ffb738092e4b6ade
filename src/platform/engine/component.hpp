#pragma once
#include <exception>
#include <string>

#include "platform/engine/object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace hb {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Camera;
struct TypeInfo;

// Behaviour attached to a scene object. The scene owns it; others hold Ref<T>.
//
// Calls, all from the frame loop: awake (the first time the object is shown in the
// hierarchy), onEnable/onDisable (whenever "enabled and shown" turns on or off),
// start (once, before the first update), fixedUpdate/update/lateUpdate (while enabled
// and shown), trigger and collision calls (also while disabled, as long as the object
// is shown), onWillRender (per camera about to draw this object), onDestroy (once,
// if awake ran).
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collision&) {}
    virtual void onWillRender(Camera&) {}
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& id() const { return id_; }
    const TypeInfo* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on a shown object and not destroyed: what the frame calls need.
    bool isActiveAndEnabled() const { return active_; }
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; }
    // A component whose fixedUpdate, update and lateUpdate would do nothing until some other
    // call (a contact, a message) gives it work can say so: the frame's walks then pass it
    // by, so a scene full of such components waiting costs nothing per frame. Its other
    // calls come as before; after setIdle(false) the per-frame ones come again from the
    // next walk on, the one under way included if its turn is still to come.
    void setIdle(bool idle);
    bool idle() const { return idle_; }
    // What a walk over this frame call would call now.
    bool runsFrameCall(bool perFrame) const {
        return active_ && started_ && !(perFrame && idle_);
    }
    // Where it stands in its scene's component order (Scene::componentsInOrder) as of the
    // last rebuild of that order (Scene::orderStamp).
    int sceneOrder() const { return sceneOrder_; }
    // An engine call into it threw: it was switched off and gets no trigger or collision
    // calls either, until something enables it again.
    bool faulted() const { return faulted_; }
    // Logs "<Type> on <object>: what" and switches the component off.
    void fault(const std::string& what);

    // Starts a timed sequence owned by this component. It runs at once up to its first
    // wait. It ends when the component is destroyed or its object hidden, or on
    // stopAllRoutines; disabling the component leaves it running.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Removes this component now (for lookups, refs and calls); freed at frame end.
    void destroy();

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class SceneLoader;
    void refreshActive();
    void runStart();
    void runAwake();

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::string id_;
    int sceneOrder_ = -1;
    bool enabled_ = true;
    bool active_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool faulted_ = false;
    bool idle_ = false;
};

// Runs one call the engine makes into a component. What it throws stays with that
// component (see Component::fault): the frame and every other component go on.
template <class F> void guardedCall(Component& c, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        c.fault(e.what());
    } catch (...) {
        c.fault("unknown error");
    }
}

} // namespace hb
