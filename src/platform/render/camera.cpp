/*
 * Turns a scene camera's fields into what the renderer draws from. While enabled, the camera is
 * listed with the RenderSystem, and drawing itself is handed to that service. renderState()
 * gathers lens, pose, target and sky into one RenderCamera, passing custom matrices along as
 * optional overrides. The matrix getters apply those overrides themselves, so a custom view or
 * projection wins over the fields.
 */
#include "platform/render/camera.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/skybox.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace hb {

void Camera::describe(Schema<Camera>& s) {
    s.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("aspect", &Camera::aspect)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("depth", &Camera::depth)
        .field("rect", &Camera::rect)
        .field("renderTextureName", &Camera::renderTextureName)
        .field("renderTextureSize", &Camera::renderTextureSize);
    s.handler("render", &Camera::render);
}

void Camera::awake() {
    // A target already set by code wins over the scene-configured name. The size is cut to whole
    // pixels, so 512.9 becomes 512.
    if (!renderTextureName.empty() && !target_)
        target_ = engine().service<RenderSystem>().namedRenderTexture(
            renderTextureName, static_cast<int>(renderTextureSize.x),
            static_cast<int>(renderTextureSize.y), true);
}

void Camera::onEnable() {
    RenderSystem::get().addCamera(*this);
}

void Camera::onDisable() {
    // Uses find() rather than get() because there may be no render system left to unregister from.
    if (RenderSystem* s = RenderSystem::find())
        s->removeCamera(*this);
}

RenderCamera Camera::lens() const {
    RenderCamera c;
    c.orthographic = orthographic;
    c.fieldOfView = fieldOfView;
    c.orthographicSize = orthographicSize;
    c.nearClip = nearClipPlane;
    c.farClip = farClipPlane;
    c.aspect = aspect;
    return c;
}

glm::mat4 Camera::cameraToWorld() const {
    // Pose without scale: a scaled parent must not squash the view.
    const Transform& t = transform();
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

Skybox* Camera::skybox() const {
    return sky_.on(gameObject());
}

RenderCamera Camera::renderState() const {
    RenderCamera c = lens();
    c.cameraToWorld = cameraToWorld();
    c.clearFlags = clearFlags;
    c.backgroundColor = backgroundColor;
    // The default mask of -1 becomes 0xFFFFFFFF here, which has the bit of each of the 32 layers
    // set.
    c.cullingMask = static_cast<uint32_t>(cullingMask);
    c.targetTexture = target_;
    c.viewportRect = rect;
    c.customWorldToCamera = customView_;
    c.customProjection = customProjection_;
    // A disabled sky, or one without a material, leaves c.sky as RenderCamera initialises it.
    if (const Skybox* sky = skybox(); sky && sky->enabled() && sky->material)
        c.sky = sky->material.get();
    return c;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    if (customView_)
        return *customView_;
    // Only the pose matters for the view matrix, so the other fields keep their defaults.
    RenderCamera pose;
    pose.cameraToWorld = cameraToWorld();
    return pose.worldToCamera();
}

float Camera::effectiveAspect() const {
    if (aspect > 0.0f)
        return aspect;
    // The target's pixel size is scaled by the viewport's width and height fractions: 1920x1080
    // with rect.z 0.5 and rect.w 1 gives 960 / 1080, about 0.89. The max keeps a zero-height
    // target from dividing by zero.
    if (target_)
        return static_cast<float>(target_->width()) * rect.z /
               std::max(1.0f, static_cast<float>(target_->height()) * rect.w);
    auto& rs = engine().service<RenderSystem>();
    return static_cast<float>(rs.screenWidth()) * rect.z /
           std::max(1.0f, static_cast<float>(rs.screenHeight()) * rect.w);
}

glm::mat4 Camera::projectionMatrix() const {
    if (customProjection_)
        return *customProjection_;
    // The aspect is passed separately because the field may be 0, meaning that it follows the
    // target.
    return lens().lensProjection(effectiveAspect());
}

glm::mat4 Camera::calculateObliqueMatrix(const glm::vec4& clipPlane) const {
    return obliqueProjection(projectionMatrix(), clipPlane);
}

void Camera::render() {
    engine().service<RenderSystem>().renderCamera(*this);
}

void Camera::setInvertCulling(bool invert) {
    engine().service<RenderSystem>().setInvertCulling(invert);
}

bool Camera::invertCulling() {
    return engine().service<RenderSystem>().invertCulling();
}

Camera* Camera::main() {
    return engine().service<RenderSystem>().mainCamera();
}

} // namespace hb
