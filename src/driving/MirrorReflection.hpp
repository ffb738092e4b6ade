#pragma once
#include <map>
#include <memory>
#include <utility>

#include <glm/glm.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_texture.hpp"

namespace hb {

class MeshRenderer;

// A flat mirror: whenever a camera is about to draw this object, the scene is drawn once
// more from that camera reflected in the mirror's plane (through the object's position,
// its up direction the normal) into a small texture that the mirror's materials sample as
// "_ReflectionTex". One reflection camera per viewing camera; layer 4 is never reflected.
class MirrorReflection : public Component {
  public:
    bool m_DisablePixelLights = true;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    int m_ReflectLayers = -1;

    static void describe(Schema<MirrorReflection>& s);

    void onWillRender(Camera& cam) override;
    void onDisable() override;

    static void CalculateReflectionMatrix(glm::mat4& reflectionMat, const glm::vec4& plane);
    glm::vec4 CameraSpacePlane(const Camera& cam, const glm::vec3& pos, const glm::vec3& normal,
                               float sideSign) const;
    Camera* CreateMirrorObjects(Camera& currentCamera);
    static void UpdateCameraModes(const Camera& src, Camera* dest);

    // True while any mirror draws its reflection (a mirror seen in a mirror shows its last
    // picture instead of recursing).
    static bool insideRendering() { return s_InsideRendering; }
    size_t reflectionCameraCount() const { return m_ReflectionCameras.size(); }
    Camera* reflectionCameraFor(const Camera& viewer) const;
    const std::shared_ptr<RenderTexture>& reflectionTexture() const { return m_ReflectionTexture; }

  private:
    struct Entry {
        Ref<Camera> viewer;
        Ref<Camera> reflection;
    };
    using Key = std::pair<uint32_t, uint32_t>; // the viewing camera's handle
    static Key keyOf(const Camera& c) { return {c.handle().index, c.handle().generation}; }
    void dropGoneViewers();
    void release();
    void reflect(Camera& cam, MeshRenderer& renderer);

    std::map<Key, Entry> m_ReflectionCameras;
    std::shared_ptr<RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    static inline bool s_InsideRendering = false;
};

} // namespace hb
