#pragma once
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_lookup.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_texture.hpp"

namespace hb {

class Material;
class MeshRenderer;
class RenderSystem;

// A flat mirror: whenever a camera is about to draw this object, the scene is drawn once
// more from that camera reflected in the mirror's plane (through the object's position,
// its up direction the normal) into a small texture that the mirror's materials sample as
// "_ReflectionTex". One reflection camera per viewing camera; layer 4 is never reflected.
//
// The picture is drawn again every other frame (mirrors take turns, so a truck's two mirrors
// cost one pass a frame), only every eighth frame while the mirror covers a few pixels of the
// view, and at once when a viewer sees it first. Without pixels the reflection cameras and the
// texture are still made and handed out, but nothing is placed or drawn.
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

    static constexpr int kRefreshEvery = 2;
    static constexpr int kSmallRefreshEvery = 8;
    // Below this radius in pixels on the viewer's screen a mirror counts as small.
    static constexpr float kSmallRadiusPixels = 24.0f;
    // How far across the viewer's picture the mirror reaches: its bounding sphere's radius
    // in pixels (a huge figure when the viewer is inside the sphere).
    static float screenRadiusPixels(const Camera& viewer, const glm::vec4& sphere);

    // True while any mirror draws its reflection (a mirror seen in a mirror shows its last
    // picture instead of recursing).
    static bool insideRendering() { return s_InsideRendering; }
    size_t reflectionCameraCount() const { return m_ReflectionCameras.size(); }
    Camera* reflectionCameraFor(const Camera& viewer) const;
    const std::shared_ptr<RenderTexture>& reflectionTexture() const { return m_ReflectionTexture; }
    // Reflection pictures drawn so far.
    uint64_t picturesDrawn() const { return m_PicturesDrawn; }

  private:
    struct Entry {
        Ref<Camera> viewer;
        Ref<Camera> reflection;
    };
    using Key = std::pair<uint32_t, uint32_t>; // the viewing camera's handle
    static Key keyOf(const Camera& c) { return {c.handle().index, c.handle().generation}; }
    void dropGoneViewers();
    void release();
    void reflect(Camera& cam, MeshRenderer& renderer,
                 const std::vector<std::shared_ptr<Material>>& materials);
    void drawReflection(Camera& cam, Camera& reflectionCamera, MeshRenderer& renderer,
                        RenderSystem& rs);
    // Hands the reflection to the mirror's materials that sample one.
    void shareTexture(const std::vector<std::shared_ptr<Material>>& materials);
    // Whether the picture is to be drawn again now for this viewer.
    bool refreshDue(const Camera& cam, MeshRenderer& renderer, uint64_t frame);

    ComponentLookup<MeshRenderer> m_Renderer;
    // The materials last handed the texture, each with its textures' stamp after that.
    struct Shared {
        const Material* material;
        uint64_t stamp;
    };
    std::vector<Shared> m_SharedWith;
    const RenderTexture* m_SharedTexture = nullptr;
    std::map<Key, Entry> m_ReflectionCameras;
    std::shared_ptr<RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    // The viewer the texture's picture was drawn for; none until there is a picture.
    std::optional<Key> m_PictureFor;
    int m_Phase = -1; // which frames of the schedule are this mirror's
    uint64_t m_PicturesDrawn = 0;
    static inline bool s_InsideRendering = false;
    static inline int s_NextPhase = 0;
};

} // namespace hb
