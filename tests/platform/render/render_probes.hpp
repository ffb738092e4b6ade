#pragma once
// Test components that watch the render phase.
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_system.hpp"

#include <string>
#include <utility>
#include <vector>

namespace hb::test {

// Records the camera objects it is about to be drawn for.
class WillRenderProbe : public Component {
  public:
    std::vector<std::string> seenBy;
    static void describe(Schema<WillRenderProbe>&) {}
    void onWillRender(Camera& camera) override { seenBy.push_back(camera.gameObject().name()); }
};

// A bare-bones mirror: before it is drawn, renders a disabled camera into that camera's
// texture with culling inverted, and hands the texture to its material.
class ReflectionProbe : public Component {
  public:
    Ref<Camera> reflectionCamera;
    int passes = 0;
    bool cullingWasInverted = false;
    static void describe(Schema<ReflectionProbe>& s) {
        s.field("reflectionCamera", &ReflectionProbe::reflectionCamera);
    }
    void onWillRender(Camera&) override {
        if (inside_ || !reflectionCamera)
            return;
        inside_ = true;
        Camera::setInvertCulling(true);
        reflectionCamera->render();
        cullingWasInverted = Camera::invertCulling();
        Camera::setInvertCulling(false);
        auto* renderer = gameObject().getComponent<MeshRenderer>();
        for (auto& m : renderer->sharedMaterials())
            if (m->hasTexture("_ReflectionTex"))
                m->setTexture("_ReflectionTex", reflectionCamera->targetTexture());
        ++passes;
        inside_ = false;
    }

  private:
    bool inside_ = false;
};

// Writes its object's name to one shared list whenever it is about to be drawn: the order of
// the list is the order the render system walked its drawables.
class OrderProbe : public Component {
  public:
    static inline std::vector<std::string> log;
    static void describe(Schema<OrderProbe>&) {}
    void onWillRender(Camera&) override { log.push_back(gameObject().name()); }
};

// Does to a target, in the middle of a frame, what a test asks: in update or while the
// first camera is about to draw this object.
class MidFrameProbe : public Component {
  public:
    enum class Act { None, SpawnChild, DisableCamera, HideCamera, DestroyCamera };
    Act inUpdate = Act::None;
    Act inWillRender = Act::None;
    Ref<Camera> camera;
    static void describe(Schema<MidFrameProbe>&) {}
    void update() override { act(std::exchange(inUpdate, Act::None)); }
    void onWillRender(Camera&) override { act(std::exchange(inWillRender, Act::None)); }

  private:
    void act(Act a) {
        switch (a) {
        case Act::SpawnChild: {
            // A child of this object: in scene order it comes straight after it.
            GameObject* g = gameObject().scene().createObject("Spawned", &gameObject());
            g->addComponent<MeshRenderer>();
            g->addComponent<OrderProbe>();
            break;
        }
        case Act::DisableCamera:
            camera->setEnabled(false);
            break;
        case Act::HideCamera:
            camera->gameObject().setActive(false);
            break;
        case Act::DestroyCamera:
            camera->gameObject().destroy();
            break;
        case Act::None:
            break;
        }
    }
};

inline void registerRenderProbes() {
    TypeRegistry::instance().add<WillRenderProbe>("WillRenderProbe");
    TypeRegistry::instance().add<ReflectionProbe>("ReflectionProbe");
    TypeRegistry::instance().add<OrderProbe>("OrderProbe");
    TypeRegistry::instance().add<MidFrameProbe>("MidFrameProbe");
}

} // namespace hb::test
