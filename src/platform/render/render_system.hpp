#pragma once

#include "platform/engine/system.hpp"
#include "platform/render/egl_context.hpp"
#include "platform/render/font.hpp"
#include "platform/render/lighting.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/scene_order_list.hpp"
#include "platform/render/texture_library.hpp"

#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

namespace hb {

class Camera;
class Console;
class Drawable;
class Light;
class TypeRegistry;
class Window;

// What the render phase did in the last frame, drawn or not: its bookkeeping, not its pixels.
// The scene walk is gone (what draws registers), so the first two stay 0: benches and tests
// read them to show it stays that way.
struct RenderWork {
    int objectsVisited = 0;    // scene objects walked to find what to draw
    int componentsVisited = 0; // components type-tested on that walk
    int drawablesVisited = 0;  // renderers and 3-D texts asked for a draw item
    int lightsVisited = 0;
    int camerasVisited = 0;
    int worldMatrices = 0; // localToWorld computed for draw items
    int camerasRendered = 0;
    int willRenderCalls = 0;
    int drawablesCulled = 0; // collected but outside a camera's view
};

// The engine's renderer service. Materials, textures, meshes and the render phase of the
// frame work with or without GL: headless runs still cull and call onWillRender, so game
// logic behaves the same. Pixels are drawn when a window is attached, when offscreen drawing
// is switched on, and for screenshots. The desktop loop swaps the window after each frame.
//
// What draws, lights and looks (renderers, 3-D texts, lights, cameras) registers itself here
// while it is enabled on a shown object; a frame works from those lists alone.
class RenderSystem : public System {
  public:
    RenderSystem();
    ~RenderSystem() override;
    int priority() const override { return 50; } // before the UI, which draws on top
    // The running engine's (made on first use); find() makes none.
    static RenderSystem& get();
    static RenderSystem* find();

    void addDrawable(Drawable& d);
    void removeDrawable(Drawable& d);
    void addLight(Light& l) { lightComponents_.add(l); }
    void removeLight(Light& l) { lightComponents_.remove(l); }
    void addCamera(Camera& c) { cameras_.add(c); }
    void removeCamera(Camera& c) { cameras_.remove(c); }
    // The first enabled camera in scene order whose object is tagged "MainCamera".
    Camera* mainCamera();

    // GL: a window's context (the window must outlive this service or be detached), or an
    // offscreen surfaceless one. False with a reason when GL cannot start.
    bool attachWindow(Window& window, std::string* error);
    void detachWindow();
    bool startOffscreen(int width, int height, std::string* error);
    bool hasGl() const { return renderer_ != nullptr; }
    Renderer* renderer() { return renderer_.get(); }
    // Offscreen contexts draw only for screenshots unless this is on.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    bool drawing() const;

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // The chosen resolution: applied to the window when there is one.
    void setResolution(int width, int height, bool fullscreen);

    // Assets by name; null when there is none of that name.
    std::shared_ptr<Material> material(std::string_view name);
    std::shared_ptr<Material> defaultMaterial();
    // Generated textures and named render textures (made by cameras).
    std::shared_ptr<Texture> texture(std::string_view name);
    // The render texture of that name, made at this size on first request. A camera claims
    // it (and sets its size); a material naming it first gets the same texture. Names no
    // camera claimed by the end of the scene load are reported in the log.
    std::shared_ptr<RenderTexture> namedRenderTexture(const std::string& name, int width,
                                                      int height, bool claim);
    std::shared_ptr<Mesh> primitiveMesh(PrimitiveType type);
    // The 3-D text font; null (said once in the log) when it cannot be loaded.
    const Font* font();
    MaterialLibrary& materials();

    void setSkyMaterial(std::shared_ptr<Material> sky) { sky_ = std::move(sky); }
    std::shared_ptr<Material> skyMaterial();
    void setPixelLightCount(int count);
    int pixelLightCount() const { return pixelLightCount_; }
    // 0, 1 or 2. Without expensive changes, a new multisample count waits for the next scene.
    void setQualityLevel(int level, bool applyExpensiveChanges = true);
    int qualityLevel() const { return qualityLevel_; }
    void setInvertCulling(bool invert) { invertCulling_ = invert; }
    bool invertCulling() const { return invertCulling_; }
    void setAmbient(const glm::vec3& sky, const glm::vec3& ground);
    void setFog(bool on, float start, float end);

    // One camera now: onWillRender on what it sees, then (when drawing) the pixels.
    void renderCamera(Camera& camera);
    // Renders the current frame offscreen (starting GL if needed) and writes it as PNG.
    bool screenshot(const std::string& path, std::string* error);

    // Drawn over the cameras every drawn frame, on the screen framebuffer (UI, debug text).
    std::vector<std::function<void()>> overlays;
    // Draw calls and cameras of the last drawn frame.
    const RenderStats& lastFrameStats() const { return lastStats_; }
    // The bookkeeping of the last render phase (with or without GL).
    const RenderWork& lastFrameWork() const { return lastWork_; }
    // Render phases run so far (drawn or not); what redraws on a schedule counts by it.
    uint64_t frameNumber() const { return frameNumber_; }
    // Real time between render phases, smoothed over the last second or so.
    double frameSeconds() const { return frameSeconds_; }
    // Frame time, fps, draw calls per pass, objects drawn and culled, on a few lines.
    std::string statsText() const;

    void render() override;
    void sceneUnloading() override;
    void sceneLoaded() override;

  private:
    struct Collected;
    bool startRenderer(std::string* error);
    void ensureAssets();
    void gatherLights(Scene* scene);
    void collect(Scene& scene, Collected& out);
    void collectOne(Drawable& d, Collected& out);
    void collectListening(Scene& scene, Collected& out);
    void applyRendererSettings();
    void drawFrame();

    std::unique_ptr<EglContext> egl_;
    Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool drawEveryFrame_ = false;
    bool forceDraw_ = false;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;

    bool assetsReady_ = false;
    MaterialLibrary materials_;
    TextureLibrary textures_;
    struct NamedTarget {
        std::shared_ptr<RenderTexture> texture;
        bool claimed = false;
    };
    std::map<std::string, NamedTarget, std::less<>> renderTextures_;
    std::map<PrimitiveType, std::shared_ptr<Mesh>> primitives_;
    std::unique_ptr<Font> font_;
    bool fontFailed_ = false;
    std::shared_ptr<Material> fallbackMaterial_;

    SceneOrderList<Drawable> drawables_;
    // The same drawables by object, for the frame without pixels that visits only the objects
    // whose components listen for onWillRender.
    std::unordered_map<const GameObject*, std::vector<Drawable*>> drawablesByObject_;
    SceneOrderList<Light> lightComponents_;
    SceneOrderList<Camera> cameras_;

    std::shared_ptr<Material> sky_;
    LightSetup lights_;
    glm::vec3 ambientSky_{0.55f, 0.62f, 0.72f};
    glm::vec3 ambientGround_{0.40f, 0.38f, 0.34f};
    int pixelLightCount_ = 4;
    int qualityLevel_ = 1;
    bool invertCulling_ = false;
    RenderStats lastStats_;
    RenderWork work_, lastWork_;
    double frameSeconds_ = 0.0;
    double lastFrameAt_ = -1.0;
    uint64_t frameNumber_ = 0;
};

// MeshRenderer, Camera, Light, TextMesh, Skybox, FlareLayer, RenderSettings, Bloom and LightShafts.
void registerRenderTypes(TypeRegistry& registry);
// `screenshot FILE`.
void registerRenderCommands(Console& console);

} // namespace hb
