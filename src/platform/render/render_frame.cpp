#include "platform/render/render_system.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/drawable.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/image_io.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/screen_effects.hpp"
#include "platform/render/window.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

// The render phase of the frame: lights, cameras in order, onWillRender, overlays, screenshots.
// It works from the registered lists; the scene is never walked.

namespace hb {

// What one camera may draw: the items and the drawable each came from.
struct RenderSystem::Collected {
    std::vector<DrawItem> items;
    std::vector<Drawable*> owners;
};

void RenderSystem::gatherLights(Scene* scene) {
    LightSetup next = lights_;
    next.points.clear();
    next.ambientSky = ambientSky_;
    next.ambientGround = ambientGround_;
    next.sun = DirectionalLight{};
    // A scene without a directional light keeps the default sun, so nothing is pitch dark.
    const Light* sun = nullptr;
    if (scene) {
        for (const Light* l : lightComponents_.inOrder(*scene)) {
            ++work_.lightsVisited;
            if (l->lightType == LightType::Directional) {
                if (!sun || l->intensity > sun->intensity)
                    sun = l;
            } else {
                next.points.push_back(
                    {l->transform().position(), glm::vec3(l->color), l->intensity, l->range});
            }
        }
    }
    if (sun) {
        next.sun.direction = sun->transform().forward();
        next.sun.color = glm::vec3(sun->color);
        next.sun.intensity = sun->intensity;
        next.sun.shadows = sun->shadows;
        next.sun.shadowStrength = sun->shadowStrength;
    }
    lights_ = std::move(next);
}

void RenderSystem::addDrawable(Drawable& d) {
    drawables_.add(d);
    drawablesByObject_[&d.gameObject()].push_back(&d);
}

void RenderSystem::removeDrawable(Drawable& d) {
    drawables_.remove(d);
    auto it = drawablesByObject_.find(&d.gameObject());
    if (it == drawablesByObject_.end())
        return;
    std::erase(it->second, &d);
    if (it->second.empty())
        drawablesByObject_.erase(it);
}

void RenderSystem::collectOne(Drawable& d, Collected& out) {
    ++work_.drawablesVisited;
    DrawItem item;
    if (!d.drawItem(item))
        return;
    GameObject& g = d.gameObject();
    item.model = g.transform().localToWorld();
    ++work_.worldMatrices;
    item.layer = static_cast<uint32_t>(g.layer());
    item.userIndex = static_cast<int>(out.owners.size());
    out.items.push_back(item);
    out.owners.push_back(&d);
}

void RenderSystem::collect(Scene& scene, Collected& out) {
    for (Drawable* d : drawables_.inOrder(scene))
        collectOne(*d, out);
}

// Only onWillRender reads a frame without pixels, so only the objects that listen matter:
// their drawables, in the listeners' scene order.
void RenderSystem::collectListening(Scene& scene, Collected& out) {
    const GameObject* last = nullptr;
    for (Component* c : scene.componentsWith(Scene::FrameCall::WillRender)) {
        const GameObject* g = &c->gameObject();
        if (g == last)
            continue;
        last = g;
        if (auto it = drawablesByObject_.find(g); it != drawablesByObject_.end())
            for (Drawable* d : it->second)
                collectOne(*d, out);
    }
}

void RenderSystem::renderCamera(Camera& camera) {
    Scene* scene = engine().scene();
    if (!scene)
        return;
    ++work_.camerasRendered;
    // Without pixels, what a camera sees is read only by onWillRender handlers: with none
    // in the scene there is nothing to collect or cull.
    if (!drawing() && scene->componentsWith(Scene::FrameCall::WillRender).empty())
        return;
    RenderCamera state = camera.renderState();
    Collected collected;
    if (drawing())
        collect(*scene, collected);
    else
        collectListening(*scene, collected);
    const float aspect = camera.effectiveAspect();
    std::vector<size_t> visible = cullItems(state, collected.items, aspect);
    work_.drawablesCulled += static_cast<int>(collected.items.size() - visible.size());
    if (drawing() && !state.targetTexture) {
        applyRendererSettings();
        renderer_->prepareShadows(state, collected.items);
    }

    // Each object that is about to be drawn hears about it once per camera. Handlers may
    // render other cameras (mirrors) or change materials; what they change shows now. In
    // scene order an object's drawables stand together, so its visible items are neighbours.
    const GameObject* told = nullptr;
    std::vector<Component*> listeners;
    for (size_t i : visible) {
        GameObject* g = &collected.owners[i]->gameObject();
        if (g == told)
            continue;
        told = g;
        listeners.clear();
        for (const auto& c : g->components())
            if (!c->type() || c->type()->hasWillRender)
                listeners.push_back(c.get());
        for (Component* c : listeners)
            if (!c->destroyed() && c->isActiveAndEnabled()) {
                ++work_.willRenderCalls;
                c->onWillRender(camera);
            }
    }
    if (!drawing() || camera.destroyed()) {
        if (renderer_)
            renderer_->dropSharedShadows();
        return;
    }
    std::vector<size_t> still;
    still.reserve(visible.size());
    for (size_t i : visible) {
        Drawable* owner = collected.owners[i];
        if (owner->destroyed() || !owner->isActiveAndEnabled())
            continue;
        DrawItem& item = collected.items[i];
        item.material = owner->materialAfterWillRender(item.material);
        if (item.material)
            still.push_back(i);
    }
    state = camera.renderState(); // handlers may have moved or re-aimed it
    applyRendererSettings();
    renderer_->draw(state, collected.items, still, effectsOf(camera.gameObject()));
}

void RenderSystem::drawFrame() {
    const double now = std::chrono::duration<double>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (lastFrameAt_ >= 0.0) {
        const double dt = now - lastFrameAt_;
        frameSeconds_ = frameSeconds_ > 0.0 ? frameSeconds_ + (dt - frameSeconds_) * 0.05 : dt;
    }
    lastFrameAt_ = now;
    ++frameNumber_;
    work_ = {};
    Scene* scene = engine().scene();
    gatherLights(scene);
    if (renderer_) {
        if (window_) {
            screenWidth_ = std::max(1, window_->drawableWidth());
            screenHeight_ = std::max(1, window_->drawableHeight());
            if (renderer_->screenWidth() != screenWidth_ ||
                renderer_->screenHeight() != screenHeight_)
                renderer_->setScreen(screenWidth_, screenHeight_, 0);
        }
        renderer_->resetStats();
        renderer_->dropSharedShadows();
    }
    const bool draw = drawing();
    if (draw)
        renderer_->clearScreen(); // whatever no camera covers is black, not last frame's
    if (scene) {
        const std::vector<Camera*>& registered = cameras_.inOrder(*scene);
        work_.camerasVisited = static_cast<int>(registered.size());
        std::vector<Camera*> cameras = registered;
        // Cameras that fill textures first (their pictures are used on screen), then by depth.
        std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
            bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
            if (ta != tb)
                return ta;
            return a->depth < b->depth;
        });
        std::vector<Ref<Camera>> refs(cameras.begin(), cameras.end());
        for (const Ref<Camera>& c : refs)
            if (c && c->isActiveAndEnabled())
                renderCamera(*c);
    }
    if (draw) {
        renderer_->bindScreen();
        for (auto& overlay : overlays)
            if (overlay)
                overlay();
        lastStats_ = renderer_->stats();
    }
    lastWork_ = work_;
}

std::string RenderSystem::statsText() const {
    const RenderStats& s = lastStats_;
    const RenderWork& w = lastWork_;
    const double ms = frameSeconds_ * 1000.0;
    const double fps = frameSeconds_ > 0.0 ? 1.0 / frameSeconds_ : 0.0;
    char text[320];
    std::snprintf(text, sizeof text,
                  "frame %.2f ms, %.1f fps%s\n"
                  "draw calls %d: scene %d, shadows %d; cameras %d\n"
                  "objects drawn %d, culled %d",
                  ms, fps, hasGl() ? "" : " (headless: nothing drawn)", s.drawCalls,
                  s.drawCalls - s.shadowDrawCalls, s.shadowDrawCalls, w.camerasRendered,
                  s.objectsDrawn, w.drawablesCulled);
    return text;
}

Camera* RenderSystem::mainCamera() {
    Scene* scene = engine().scene();
    if (!scene)
        return nullptr;
    for (Camera* c : cameras_.inOrder(*scene))
        if (c->gameObject().compareTag("MainCamera"))
            return c;
    return nullptr;
}

void RenderSystem::render() {
    drawFrame();
}

void RenderSystem::sceneUnloading() {
    // The sky and the mirrors' culling switch belong to the scene; the quality level and the
    // per-pixel light count are the player's and stay.
    sky_.reset();
    invertCulling_ = false;
    ambientSky_ = LightSetup{}.ambientSky;
    ambientGround_ = LightSetup{}.ambientGround;
    LightSetup defaults;
    setFog(defaults.fog, defaults.fogStart, defaults.fogEnd);
    renderTextures_.clear();
}

bool RenderSystem::screenshot(const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error)
            *error = "screenshot needs a file name";
        return false;
    }
    if (!renderer_ && !startOffscreen(screenWidth_, screenHeight_, error))
        return false;
    std::shared_ptr<RenderTexture> shot;
    if (window_) {
        // Draw the same frame into a texture the size of the window, then put the window back.
        shot = std::make_shared<RenderTexture>(screenWidth_, screenHeight_);
        renderer_->setScreen(screenWidth_, screenHeight_, shot->framebuffer());
    }
    forceDraw_ = true;
    drawFrame();
    forceDraw_ = false;
    PixelImage image = renderer_->readScreen();
    if (window_)
        renderer_->setScreen(screenWidth_, screenHeight_, 0);
    return writePng(path, image, error);
}

} // namespace hb
