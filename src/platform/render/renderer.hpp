#pragma once

#include "platform/render/camera_effects.hpp"
#include "platform/render/draw_item.hpp"
#include "platform/render/frame_target.hpp"
#include "platform/render/lighting.hpp"
#include "platform/render/lit_variant.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/post_effects.hpp"
#include "platform/render/quality.hpp"
#include "platform/render/render_camera.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/shadow_map.hpp"
#include "platform/render/texture_library.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hb {

class RenderTexture;
struct PixelImage;

struct RenderStats {
    int drawCalls = 0; // every glDraw* of the frame, shadows and effects included
    int sceneDrawCalls = 0;     // objects and sky, every camera
    int mostSceneDrawCalls = 0; // the same for the camera with the most
    int shadowDrawCalls = 0;
    int shadowMapsReused = 0; // shadow passes skipped: the map already held their picture
    int cameras = 0;
    int objectsDrawn = 0;
};

// The GL 3.3 renderer. Needs a current context (SDL window or EGL) for its whole life. Draws
// one camera at a time from a list of draw items; knows nothing of scene objects.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and loads the materials file (empty path: none). False with a
    // reason on failure; a broken materials file is reported but the renderer still works.
    bool init(const std::string& materialsFile, std::string* error);

    // The screen: the window's framebuffer (0) at the drawable size...
    void setScreen(int width, int height, unsigned framebuffer = 0);
    // ...or an offscreen one the renderer owns (headless runs, screenshots).
    void useOffscreenScreen(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    unsigned screenFramebuffer() const;
    // Makes the whole screen the target: cleared to black, or as it is (to draw on top).
    void clearScreen();
    void bindScreen();
    // Reads the screen back (rows top-down).
    PixelImage readScreen() const;

    MaterialLibrary& materials() { return materials_; }
    TextureLibrary& textures() { return textures_; }

    // Without expensive changes the multisample count stays until the next full change.
    void setQualityLevel(int level, bool applyExpensiveChanges = true);
    int qualityLevel() const { return qualityLevel_; }
    const QualitySettings& quality() const { return quality_; }
    // The side of the sun's shadow map held in GL; 0 when there is none.
    int shadowMapResolution() const { return shadowMap_.allocated() ? shadowMap_.resolution() : 0; }
    // Whether the off-screen colour target (effects, edge softening) is held in GL.
    bool holdsSceneTarget() const { return sceneTarget_.framebuffer() != 0; }
    // How many point lights (brightest first) each object gets per pixel; the rest are
    // evaluated per vertex. At most 4. The sun is always per pixel.
    void setPixelLightCount(int count);
    int pixelLightCount() const { return pixelLightCount_; }
    // Off: every item is its own draw call (benchmarks compare the two).
    void setBatching(bool on) { batching_ = on; }
    bool batching() const { return batching_; }
    // Off: the shadow map is drawn again every pass even when nothing in it changed.
    void setShadowMapReuse(bool on) { reuseShadowMaps_ = on; }
    // Swaps front and back faces for everything drawn until switched back (mirrors).
    void setInvertCulling(bool invert) { invertCulling_ = invert; }
    bool invertCulling() const { return invertCulling_; }

    void setLights(const LightSetup& lights) { lights_ = lights; }
    const LightSetup& lights() const { return lights_; }
    // The scene's sky (a Sky material); null: cameras that clear to the sky use their colour.
    void setSky(std::shared_ptr<Material> sky) { sky_ = std::move(sky); }
    const std::shared_ptr<Material>& sky() const { return sky_; }

    // Indices of the items this camera sees (layer in its culling mask, inside its frustum).
    std::vector<size_t> cull(const RenderCamera& camera, std::span<const DrawItem> items) const;
    // Draws the visible items for the camera into its target (or the screen).
    void draw(const RenderCamera& camera, std::span<const DrawItem> items,
              std::span<const size_t> visible, const CameraEffects& effects = {});
    // The sun's shadow map for a camera about to draw to the screen, rendered before what is
    // drawn on its behalf first (mirrors, from onWillRender): cameras that draw into textures
    // use it until that camera has drawn, instead of rendering a map of their own.
    void prepareShadows(const RenderCamera& camera, std::span<const DrawItem> items);
    // The prepared map is not to be shared any more (its camera will not draw after all).
    void dropSharedShadows() { sharedShadows_ = false; }
    // cull + draw.
    void render(const RenderCamera& camera, std::span<const DrawItem> items,
                const CameraEffects& effects = {});

    // Width / height of where the camera draws.
    float targetAspect(const RenderCamera& camera) const;

    const RenderStats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }

    // For tests and benchmarks: wait until GL has finished everything queued.
    void finish() const;

  private:
    struct ObjectProgram {
        ShaderProgram program;
        GLint viewProj, shadowMatrix, mainTexST, worldUV, vertexLights, vertexLightPos,
            vertexLightColor, mainTex, textured, emission, cutoff, gloss, sunDir,
            sunColor, ambSky, ambGround, shadowMap, shadowStrength, shadowTexel,
            pixelLights, lightPos, lightColor, cameraPos, fogColor, fog, reflectionTex;
        bool located = false; // the uniforms above are read
        void defer(const char* name, const char* fragment, std::string defines = {});
        // Built, uniforms read; compiles on the first call (see ShaderProgram::ready).
        bool ready(std::string* error = nullptr);
    };
    struct FrameState;
    struct ItemState;
    // The point lights an item gets, brightest first: per pixel, then per vertex.
    struct LightPick {
        uint8_t perPixel = 0;
        uint8_t perVertex = 0;
        std::array<uint16_t, 8> index{};
        auto operator<=>(const LightPick&) const = default;
    };

    ObjectProgram& programFor(const Material& material, const ItemState& state);
    // Made (not yet compiled) on first use.
    ObjectProgram& litProgram(const LitVariant& variant);
    void shadowPass(const RenderCamera& camera, std::span<const DrawItem> items,
                    const glm::mat4& view, const glm::mat4& proj, float aspect);
    void setFrameUniforms(ObjectProgram& p, const FrameState& frame);
    ItemState stateOf(const DrawItem& item, bool shadows) const;
    // Draws `count` instances from the instance buffer with `item`'s mesh, material and state.
    void drawBatch(const DrawItem& item, const ItemState& state, size_t firstInstance,
                   GLsizei count, FrameState& frame);
    void uploadInstances();
    bool sunCastsShadows() const;
    // The scene target onto the camera's viewport of the target, edges smoothed.
    void smoothEdges(const glm::ivec4& vp, GLuint targetFbo);
    void drawSky(const RenderCamera& camera, const glm::mat4& viewProj);
    // The sampler unit 0 reads `texture` with at this quality: 0 for the texture's own.
    GLuint samplerFor(const Texture& texture);
    LightPick pickLights(const DrawItem& item) const;
    void applyLights(const LightPick& pick, ObjectProgram& p);

    std::array<std::unique_ptr<ObjectProgram>, LitVariant::kCount> lit_;
    ObjectProgram unlit_, unlitCutout_, mirror_, text_;
    ShaderProgram depth_, skyProgram_, smoothEdges_;
    PostEffects post_;
    ShadowMap shadowMap_;
    FrameTarget sceneTarget_, msaaTarget_;
    std::unique_ptr<RenderTexture> offscreen_;
    std::shared_ptr<Texture> white_;
    std::shared_ptr<Texture> noise_;
    GLuint emptyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::array<GLuint, 2> nearestMipSamplers_{}; // clamped, repeating
    std::vector<InstanceData> instances_; // the pass being drawn
    MaterialLibrary materials_;
    TextureLibrary textures_;
    std::shared_ptr<Material> sky_;
    LightSetup lights_;
    QualitySettings quality_;
    int qualityLevel_ = 1;
    int pixelLightCount_ = 4;
    bool invertCulling_ = false;
    bool batching_ = true;
    bool reuseShadowMaps_ = true;
    bool shadowsReady_ = false;
    bool sharedShadows_ = false; // the map was prepared for the next screen camera
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    unsigned screenFramebuffer_ = 0;
    RenderStats stats_;
};

} // namespace hb
