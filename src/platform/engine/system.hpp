#pragma once

namespace hb {

class GameObject;

// A long-lived service of the engine (physics world, renderer, input, audio, UI...).
// Created on first use through Engine::service<T>(), it survives scene loads and gets
// these calls at fixed points of the frame, lowest priority first.
class System {
  public:
    virtual ~System() = default;
    virtual int priority() const { return 0; }
    virtual void beginFrame() {}               // before the fixed steps (input)
    virtual void fixedStep(float /*dt*/) {}    // after every fixedUpdate of the step
    virtual void afterFixedStep() {}           // dispatch the step's events here
    virtual void uiEvents() {}                 // controls call their bound handlers
    virtual void render() {}
    virtual void endFrame() {}                 // after end-of-frame routines
    virtual void sceneUnloading() {}           // the active scene is about to go
    virtual void sceneLoaded() {}              // a new scene is live
    virtual void objectReparented(GameObject&) {} // a live object got another parent
};

} // namespace hb
