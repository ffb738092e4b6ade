#pragma once

#include "platform/engine/scene_lookup.hpp"
#include "platform/engine/schema.hpp"
#include "platform/render/render_camera.hpp"
#include "platform/render/render_fields.hpp"
#include "platform/render/render_texture.hpp"

#include <memory>
#include <optional>

namespace hb {

class Skybox;

// A camera on a scene object. It looks along its object's +Z. Every enabled camera draws each
// frame, render textures first, then by `depth`; a disabled one draws only when render() is
// called. Before it draws, every renderer it will draw gets onWillRender(camera) on its
// object's components.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float aspect = 0.0f; // 0: follows the target's shape
    ClearFlags clearFlags = ClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1; // bit n draws layer n
    float depth = 0.0f;
    glm::vec4 rect{0, 0, 1, 1};
    // Scene-configured target: a render texture made under this name (other materials can
    // name it as a texture) at this size. Empty: the screen, unless code sets one.
    std::string renderTextureName;
    glm::vec2 renderTextureSize{512, 512};

    static void describe(Schema<Camera>& s);
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // GL-style view matrix: diag(1, 1, -1, 1) * inverse(cameraToWorld) unless code set one.
    glm::mat4 worldToCameraMatrix() const;
    void setWorldToCameraMatrix(const glm::mat4& m) { customView_ = m; }
    void resetWorldToCameraMatrix() { customView_.reset(); }
    glm::mat4 projectionMatrix() const;
    void setProjectionMatrix(const glm::mat4& m) { customProjection_ = m; }
    void resetProjectionMatrix() { customProjection_.reset(); }
    // This camera's projection with its near plane replaced by a camera-space clip plane.
    glm::mat4 calculateObliqueMatrix(const glm::vec4& clipPlane) const;

    std::shared_ptr<RenderTexture> targetTexture() const { return target_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }
    // Width / height of where it draws.
    float effectiveAspect() const;

    // Draws this camera now, once, whether or not it is enabled.
    void render();

    // Swaps front and back faces for everything drawn while set (mirrors turn it on around
    // their reflection render).
    static void setInvertCulling(bool invert);
    static bool invertCulling();

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();

    // Everything the renderer needs, as of now.
    RenderCamera renderState() const;
    // The sky drawn behind this camera's picture: its object's Skybox, if any.
    Skybox* skybox() const;

  private:
    RenderCamera lens() const; // the lens settings alone
    glm::mat4 cameraToWorld() const;

    std::optional<glm::mat4> customView_;
    std::optional<glm::mat4> customProjection_;
    std::shared_ptr<RenderTexture> target_;
    mutable ComponentLookup<Skybox> sky_;
};

} // namespace hb
