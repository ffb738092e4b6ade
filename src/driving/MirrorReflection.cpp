/*
 * Draws a flat mirror by rendering the scene again through a view reflected in the mirror's plane.
 * onWillRender() checks that there is a surface to draw on and no reflection under way; reflect()
 * then gets a reflection camera for the viewer, has drawReflection() place it and render when a
 * refresh is due, and hands the texture to the materials. Viewers have their own reflection
 * cameras but share one texture, so m_PictureFor notes whose picture it holds. Disabling releases
 * cameras and texture, and the next pass builds them again.
 */
#include "driving/MirrorReflection.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/skybox.hpp"

namespace hb {
namespace {

// Whatever stops a reflection pass, the shared state it changed is put back: the guard
// against nested passes, the face culling and the per-pixel light count.
struct PassState {
    bool& inside;
    RenderSystem& rs;
    int lights;
    bool restoreLights;
    ~PassState() {
        rs.setInvertCulling(false);
        if (restoreLights)
            rs.setPixelLightCount(lights);
        inside = false;
    }
};

} // namespace

void MirrorReflection::describe(Schema<MirrorReflection>& s) {
    s.field("m_DisablePixelLights", &MirrorReflection::m_DisablePixelLights)
        .field("m_TextureSize", &MirrorReflection::m_TextureSize)
        .field("m_ClipPlaneOffset", &MirrorReflection::m_ClipPlaneOffset)
        .field("m_ReflectLayers", &MirrorReflection::m_ReflectLayers);
}

// Mirrors points in the plane dot(p.xyz, x) + p.w = 0; p.xyz must have length 1. For the plane y =
// 2, p is (0, 1, 0, -2): m[1][1] is -1 and m[3][1] is 4, so y = 5 goes to -5 + 4 = -1.
void MirrorReflection::CalculateReflectionMatrix(glm::mat4& m, const glm::vec4& p) {
    // glm is column-major: m[column][row].
    m[0][0] = 1.0f - 2.0f * p.x * p.x;
    m[1][0] = -2.0f * p.x * p.y;
    m[2][0] = -2.0f * p.x * p.z;
    m[3][0] = -2.0f * p.w * p.x;
    m[0][1] = -2.0f * p.y * p.x;
    m[1][1] = 1.0f - 2.0f * p.y * p.y;
    m[2][1] = -2.0f * p.y * p.z;
    m[3][1] = -2.0f * p.w * p.y;
    m[0][2] = -2.0f * p.z * p.x;
    m[1][2] = -2.0f * p.z * p.y;
    m[2][2] = 1.0f - 2.0f * p.z * p.z;
    m[3][2] = -2.0f * p.w * p.z;
    m[0][3] = 0.0f;
    m[1][3] = 0.0f;
    m[2][3] = 0.0f;
    m[3][3] = 1.0f;
}

// Gives the mirror's plane in the camera's space, as the normal and a distance term. The point is
// transformed with w = 1 and the normal with w = 0, so that the camera's position moves only the
// point.
glm::vec4 MirrorReflection::CameraSpacePlane(const Camera& cam, const glm::vec3& pos,
                                             const glm::vec3& normal, float sideSign) const {
    const glm::vec3 offsetPos = pos + normal * m_ClipPlaneOffset;
    const glm::mat4 m = cam.worldToCameraMatrix();
    const glm::vec3 cpos = glm::vec3(m * glm::vec4(offsetPos, 1.0f));
    const glm::vec3 cnormal = glm::normalize(glm::vec3(m * glm::vec4(normal, 0.0f))) * sideSign;
    return {cnormal, -glm::dot(cpos, cnormal)};
}

Camera* MirrorReflection::reflectionCameraFor(const Camera& viewer) const {
    auto it = m_ReflectionCameras.find(keyOf(viewer));
    return it == m_ReflectionCameras.end() ? nullptr : it->second.reflection.get();
}

void MirrorReflection::dropGoneViewers() {
    for (auto it = m_ReflectionCameras.begin(); it != m_ReflectionCameras.end();) {
        if (it->second.viewer) {
            ++it;
            continue;
        }
        // The reflection camera is an object of its own in the scene and would outlive its viewer.
        if (Camera* r = it->second.reflection.get())
            r->gameObject().destroy();
        it = m_ReflectionCameras.erase(it);
    }
}

Camera* MirrorReflection::CreateMirrorObjects(Camera& currentCamera) {
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
        const int size = std::clamp(m_TextureSize, 16, 4096);
        m_ReflectionTexture = std::make_shared<RenderTexture>(size, size, 16);
        m_ReflectionTexture->setName("__MirrorReflection" + std::to_string(handle().index));
        // Keeps the size asked for, not the clamped one: 8000 makes a 4096 texture, and comparing
        // against 4096 would make a new one at every pass.
        m_OldReflectionTextureSize = m_TextureSize;
        // The new texture holds no picture and no material has it yet, so both the refresh check
        // and shareTexture() must start over.
        m_PictureFor.reset();
        m_SharedTexture = nullptr;
    }
    if (Camera* live = reflectionCameraFor(currentCamera))
        return live;
    const std::string name = "Mirror Refl Camera id" + std::to_string(handle().index) + " for " +
                             std::to_string(currentCamera.handle().index);
    GameObject* g = gameObject().scene().createObject(name);
    auto* cam = g->addComponent<Camera>();
    cam->setEnabled(false); // draws only when this mirror asks
    g->addComponent<Skybox>();
    g->addComponent<FlareLayer>();
    g->transform().setPositionAndRotation(transform().position(), transform().rotation());
    m_ReflectionCameras[keyOf(currentCamera)] = {Ref<Camera>(&currentCamera), Ref<Camera>(cam)};
    return cam;
}

void MirrorReflection::UpdateCameraModes(const Camera& src, Camera* dest) {
    if (!dest)
        return;
    dest->clearFlags = src.clearFlags;
    dest->backgroundColor = src.backgroundColor;
    if (src.clearFlags == ClearFlags::Skybox) {
        const Skybox* sky = src.skybox();
        Skybox* mysky = dest->skybox();
        if (mysky) {
            const bool has = sky && sky->material;
            mysky->setEnabled(has);
            if (has)
                mysky->material = sky->material;
        }
    }
    dest->farClipPlane = src.farClipPlane;
    dest->nearClipPlane = src.nearClipPlane;
    dest->orthographic = src.orthographic;
    dest->fieldOfView = src.fieldOfView;
    dest->aspect = src.effectiveAspect();
    dest->orthographicSize = src.orthographicSize;
}

float MirrorReflection::screenRadiusPixels(const Camera& viewer, const glm::vec4& sphere) {
    constexpr float kHuge = 1e9f;
    const glm::mat4 view = viewer.worldToCameraMatrix();
    // The view looks down negative z; the sign makes depths ahead of the camera positive.
    const float depth = -(view * glm::vec4(glm::vec3(sphere), 1.0f)).z;
    float pixelsHigh = 0.0f;
    if (const auto& target = viewer.targetTexture())
        pixelsHigh = static_cast<float>(target->height());
    else
        pixelsHigh = static_cast<float>(engine().service<RenderSystem>().screenHeight());
    pixelsHigh *= viewer.rect.w;
    if (viewer.orthographic)
        return sphere.w / std::max(viewer.orthographicSize, 1e-6f) * pixelsHigh * 0.5f;
    // A viewer this close counts the mirror as large, and the division below never sees a depth of
    // zero or less.
    if (depth <= sphere.w)
        return kHuge;
    // For a radius of 1 at depth 10 and a 60 degree view, half the height is 5.77, so on 1080
    // pixels the radius is about 94.
    const float halfHeight = depth * std::tan(glm::radians(viewer.fieldOfView) * 0.5f);
    return sphere.w / std::max(halfHeight, 1e-6f) * pixelsHigh * 0.5f;
}

bool MirrorReflection::refreshDue(const Camera& cam, MeshRenderer& renderer, uint64_t frame) {
    // Taken once per mirror, so that mirrors draw on different frames: were the interval 3, phase
    // 0 would draw at frame 3 and phase 1 at frame 2.
    if (m_Phase < 0)
        m_Phase = s_NextPhase++;
    // The texture shows another viewer's picture or none, so this cannot wait. Two cameras taking
    // turns at one mirror therefore draw it every time.
    if (m_PictureFor != keyOf(cam))
        return true;
    const bool small = screenRadiusPixels(cam, renderer.worldBounds()) < kSmallRadiusPixels;
    const uint64_t every = small ? kSmallRefreshEvery : kRefreshEvery;
    return (frame + static_cast<uint64_t>(m_Phase)) % every == 0;
}

void MirrorReflection::onWillRender(Camera& cam) {
    if (!isActiveAndEnabled())
        return;
    MeshRenderer* renderer = m_Renderer.on(gameObject());
    if (!renderer || !renderer->isActiveAndEnabled())
        return;
    const std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
    if (materials.empty() || !materials.front())
        return;
    // Rendering a reflection can lead back here for a mirror in its view; two facing mirrors would
    // otherwise never end.
    if (s_InsideRendering)
        return;
    reflect(cam, *renderer, materials);
}

void MirrorReflection::reflect(Camera& cam, MeshRenderer& renderer,
                               const std::vector<std::shared_ptr<Material>>& materials) {
    RenderSystem& rs = engine().service<RenderSystem>();
    s_InsideRendering = true;
    // The light count is read before the pass can change it, and is put back only if drawing
    // starts.
    PassState state{s_InsideRendering, rs, rs.pixelLightCount(), false};
    dropGoneViewers();
    Camera* reflectionCamera = CreateMirrorObjects(cam);
    if (!reflectionCamera)
        return;
    reflectionCamera->cullingMask = m_ReflectLayers & ~(1 << 4);
    reflectionCamera->setTargetTexture(m_ReflectionTexture);
    // Where the reflection camera looks is read only by its own pass: without pixels there
    // is none, and placing it would only cost a headless frame.
    if (rs.drawing()) {
        state.restoreLights = m_DisablePixelLights;
        drawReflection(cam, *reflectionCamera, renderer, rs);
    }
    shareTexture(materials);
}

void MirrorReflection::drawReflection(Camera& cam, Camera& reflectionCamera, MeshRenderer& renderer,
                                      RenderSystem& rs) {
    const glm::vec3 pos = transform().position();
    const glm::vec3 normal = transform().up();
    if (m_DisablePixelLights)
        rs.setPixelLightCount(0);
    UpdateCameraModes(cam, &reflectionCamera);

    // The same plane that CameraSpacePlane() uses, moved out along the normal: at y = 2 with an
    // offset of 0.1, d is -2.1.
    const float d = -glm::dot(normal, pos) - m_ClipPlaneOffset;
    const glm::vec4 plane(normal, d);
    glm::mat4 reflection(0.0f);
    CalculateReflectionMatrix(reflection, plane);
    const glm::vec3 oldpos = cam.transform().position();
    const glm::vec3 newpos = glm::vec3(reflection * glm::vec4(oldpos, 1.0f));
    // Points are reflected first, then seen as the viewer sees them. This comes before
    // CameraSpacePlane(), which reads the matrix back.
    reflectionCamera.setWorldToCameraMatrix(cam.worldToCameraMatrix() * reflection);

    const glm::vec4 clipPlane = CameraSpacePlane(reflectionCamera, pos, normal, 1.0f);
    // Lays the near plane along the mirror, so that things behind it do not cover the reflection.
    reflectionCamera.setProjectionMatrix(cam.calculateObliqueMatrix(clipPlane));

    // A reflection reverses the winding of triangles; without this the front faces would be
    // culled.
    rs.setInvertCulling(true);
    Transform& rt = reflectionCamera.transform();
    const glm::vec3 euler = cam.transform().eulerAngles();
    rt.setPosition(newpos);
    rt.setEulerAngles({0.0f, euler.y, euler.z});
    if (refreshDue(cam, renderer, rs.frameNumber())) {
        reflectionCamera.render();
        m_PictureFor = keyOf(cam);
        ++m_PicturesDrawn;
    }
    rt.setPosition(oldpos);
    rs.setInvertCulling(false);
}

void MirrorReflection::shareTexture(const std::vector<std::shared_ptr<Material>>& materials) {
    // Setting the same texture again every frame would only make each material work out its
    // look again: set it when the materials, their textures or the reflection changed.
    const bool same = m_SharedTexture == m_ReflectionTexture.get() &&
                      std::equal(materials.begin(), materials.end(), m_SharedWith.begin(),
                                 m_SharedWith.end(), [](const auto& m, const Shared& s) {
                                     return m.get() == s.material &&
                                            (!m || m->texturesStamp() == s.stamp);
                                 });
    if (same)
        return;
    m_SharedWith.clear();
    for (const std::shared_ptr<Material>& m : materials) {
        if (m && m->hasTexture("_ReflectionTex"))
            m->setTexture("_ReflectionTex", m_ReflectionTexture);
        // The stamp is read after setTexture(), so that this change does not count as a new one
        // next time.
        m_SharedWith.push_back({m.get(), m ? m->texturesStamp() : 0});
    }
    m_SharedTexture = m_ReflectionTexture.get();
}

// Forgets the picture and the shared texture along with the objects, so that the next pass draws
// and shares afresh.
void MirrorReflection::release() {
    m_ReflectionTexture.reset();
    m_SharedWith.clear();
    m_SharedTexture = nullptr;
    m_PictureFor.reset();
    m_OldReflectionTextureSize = 0;
    for (auto& [key, e] : m_ReflectionCameras)
        if (Camera* r = e.reflection.get())
            r->gameObject().destroy();
    m_ReflectionCameras.clear();
}

void MirrorReflection::onDisable() {
    release();
}

} // namespace hb
