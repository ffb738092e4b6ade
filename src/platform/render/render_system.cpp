/*
 * Holds the renderer service's long-lived state: the GL context and renderer, the assets found by
 * name, and the settings of the look. Setters mostly store values, which applyRendererSettings
 * later hands to the renderer, so they also work before GL starts or without it. Assets are made
 * or loaded on first request and then shared. A renderer draws either to an attached window or to
 * an offscreen context, and window_ tells which.
 */
#include "platform/render/render_system.hpp"

#include "platform/engine/engine.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/window.hpp"

#include <algorithm>
#include <filesystem>

namespace hb {

RenderSystem::RenderSystem() = default;

RenderSystem& RenderSystem::get() {
    return engine().service<RenderSystem>();
}

RenderSystem* RenderSystem::find() {
    Engine* e = Engine::current();
    return e ? e->findService<RenderSystem>() : nullptr;
}

RenderSystem::~RenderSystem() {
    // GL objects go before their context.
    renderer_.reset();
    renderTextures_.clear();
    primitives_.clear();
    egl_.reset();
}

// Needs a GL context to be there already. The new renderer stays local until init succeeds, so a
// failure stores nothing; on success it receives the settings made before it existed.
bool RenderSystem::startRenderer(std::string* error) {
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->init("", error))
        return false;
    renderer_ = std::move(renderer);
    applyRendererSettings();
    return true;
}

bool RenderSystem::attachWindow(Window& window, std::string* error) {
    renderer_.reset();
    window_ = &window;
    if (!startRenderer(error)) {
        window_ = nullptr;
        return false;
    }
    // A window can report a drawable size of 0, so each side is held to at least 1.
    screenWidth_ = std::max(1, window.drawableWidth());
    screenHeight_ = std::max(1, window.drawableHeight());
    renderer_->setScreen(screenWidth_, screenHeight_, 0);
    return true;
}

void RenderSystem::detachWindow() {
    if (!window_)
        return;
    renderer_.reset();
    window_ = nullptr;
}

bool RenderSystem::startOffscreen(int width, int height, std::string* error) {
    // Already offscreen: only the size changes, and the context and its GL objects are kept.
    if (renderer_ && !window_) {
        screenWidth_ = std::max(1, width);
        screenHeight_ = std::max(1, height);
        renderer_->useOffscreenScreen(screenWidth_, screenHeight_);
        return true;
    }
    // The context is created in a local first, so if that fails the service's members are
    // untouched.
    auto egl = std::make_unique<EglContext>();
    if (!egl->create(error))
        return false;
    egl_ = std::move(egl);
    window_ = nullptr;
    if (!startRenderer(error)) {
        egl_.reset();
        return false;
    }
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    renderer_->useOffscreenScreen(screenWidth_, screenHeight_);
    return true;
}

bool RenderSystem::drawing() const {
    // A renderer alone is not enough: an offscreen one draws only while a screenshot forces it or
    // drawing every frame is on.
    return renderer_ && (forceDraw_ || window_ || drawEveryFrame_);
}

void RenderSystem::setResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0)
        return;
    if (window_) {
        window_->setResolution(width, height, fullscreen);
        return; // the drawable size is read back every frame
    }
    // Kept even without a renderer, since a later screenshot starts offscreen drawing at this
    // size.
    screenWidth_ = width;
    screenHeight_ = height;
    if (renderer_)
        renderer_->useOffscreenScreen(width, height);
}

void RenderSystem::ensureAssets() {
    if (assetsReady_)
        return;
    // Set before loading, so a failed load is not tried again at each request.
    assetsReady_ = true;
    // The game's materials file; a test engine pointed at a fixture folder without one
    // uses the game's.
    std::filesystem::path file = engine().assetDir / "materials.json";
    // With the error code, exists() reports trouble as false instead of throwing, and the fallback
    // path is taken.
    std::error_code ec;
    if (engine().assetDir.empty() || !std::filesystem::exists(file, ec))
        file = std::filesystem::path(HB_ASSET_DIR) / "materials.json";
    std::string error;
    auto resolve = [this](std::string_view name) { return texture(name); };
    if (!materials_.loadFile(file.string(), resolve, &error))
        logLine("materials: " + error + "; using plain white materials");
    // Made whether or not the file loaded; defaultMaterial() uses it when there is no "White".
    fallbackMaterial_ = std::make_shared<Material>("Default", ShaderKind::Lit);
}

MaterialLibrary& RenderSystem::materials() {
    ensureAssets();
    return materials_;
}

std::shared_ptr<Material> RenderSystem::material(std::string_view name) {
    ensureAssets();
    return materials_.get(name);
}

std::shared_ptr<Material> RenderSystem::defaultMaterial() {
    ensureAssets();
    auto white = materials_.get("White");
    return white ? white : fallbackMaterial_;
}

std::shared_ptr<Texture> RenderSystem::texture(std::string_view name) {
    // Render textures come first, so one hides a generated texture of the same name.
    auto rt = renderTextures_.find(name);
    if (rt != renderTextures_.end())
        return rt->second.texture;
    return textures_.get(name);
}

// Only a claim may resize an existing texture. If a material asks for 256x256 and a camera then
// claims the name at 512x512, the same object is resized, so the material's pointer stays good. A
// later unclaimed request leaves the size alone. Sides are clamped to 1..4096, so 5000x0 becomes
// 4096x1.
std::shared_ptr<RenderTexture> RenderSystem::namedRenderTexture(const std::string& name, int width,
                                                                int height, bool claim) {
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    auto it = renderTextures_.find(name);
    if (it == renderTextures_.end()) {
        auto rt = std::make_shared<RenderTexture>(width, height);
        rt->setName(name);
        it = renderTextures_.emplace(name, NamedTarget{rt, false}).first;
    } else if (claim &&
               (it->second.texture->width() != width || it->second.texture->height() != height)) {
        it->second.texture->resize(width, height);
    }
    // Once claimed, a name stays claimed; an unclaimed request must not undo it.
    it->second.claimed = it->second.claimed || claim;
    return it->second.texture;
}

void RenderSystem::sceneLoaded() {
    for (const auto& [name, target] : renderTextures_)
        if (!target.claimed)
            logLine(
                "texture '" + name +
                "' is neither a generated texture nor a camera's render texture; it stays black");
}

std::shared_ptr<Mesh> RenderSystem::primitiveMesh(PrimitiveType type) {
    // The lookup inserts a null entry for a new type, which is filled at once. Callers share the
    // mesh, so changing it changes each user.
    auto& mesh = primitives_[type];
    if (!mesh)
        mesh = std::make_shared<Mesh>(makePrimitive(type));
    return mesh;
}

const Font* RenderSystem::font() {
    if (font_)
        return font_.get();
    if (fontFailed_)
        return nullptr;
    auto font = std::make_unique<Font>();
    std::string error;
    if (!font->load(Font::defaultPath(), &error)) {
        // Remembers the failure, so later calls return null without reloading or logging again.
        fontFailed_ = true;
        logLine("3-D text: " + error + "; text is not drawn");
        return nullptr;
    }
    font_ = std::move(font);
    return font_.get();
}

std::shared_ptr<Material> RenderSystem::skyMaterial() {
    // With no sky set, the first one in the library is kept until the scene unloads. Without skies
    // this returns null.
    if (!sky_) {
        auto skies = materials().skyNames();
        if (!skies.empty())
            sky_ = materials_.get(skies.front());
    }
    return sky_;
}

void RenderSystem::setPixelLightCount(int count) {
    pixelLightCount_ = std::clamp(count, 0, 4);
}

void RenderSystem::setQualityLevel(int level, bool applyExpensiveChanges) {
    // Stored even without a renderer; startRenderer passes it on through applyRendererSettings.
    qualityLevel_ = std::clamp(level, 0, kQualityLevels - 1);
    if (renderer_)
        renderer_->setQualityLevel(qualityLevel_, applyExpensiveChanges);
}

void RenderSystem::setAmbient(const glm::vec3& sky, const glm::vec3& ground) {
    ambientSky_ = sky;
    ambientGround_ = ground;
}

void RenderSystem::setFog(bool on, float start, float end) {
    lights_.fog = on;
    lights_.fogStart = start;
    // Keeps the fog range at least 1 wide: start 120 with end 100 gives an end of 121.
    lights_.fogEnd = std::max(end, start + 1.0f);
}

// Runs before shadows and again before drawing, so changes made by onWillRender handlers reach the
// same picture. The quality level is passed on only when it differs; the other settings are passed
// on each time.
void RenderSystem::applyRendererSettings() {
    if (!renderer_)
        return;
    if (renderer_->qualityLevel() != qualityLevel_)
        renderer_->setQualityLevel(qualityLevel_);
    renderer_->setPixelLightCount(pixelLightCount_);
    renderer_->setInvertCulling(invertCulling_);
    renderer_->setSky(skyMaterial());
    renderer_->setLights(lights_);
}

} // namespace hb
