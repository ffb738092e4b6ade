#pragma once
// Test components that watch the render phase.
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_system.hpp"

#include <string>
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

inline void registerRenderProbes() {
    TypeRegistry::instance().add<WillRenderProbe>("WillRenderProbe");
    TypeRegistry::instance().add<ReflectionProbe>("ReflectionProbe");
}

} // namespace hb::test
