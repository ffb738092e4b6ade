/*
 * Sets up and configures the renderer: shader programs, default textures, materials, the screen
 * target and the quality level. init() must succeed before anything is drawn; it compiles one
 * common lit program and leaves the others deferred until ready() is called on them. The screen is
 * either a framebuffer given by the caller or an offscreen texture owned here, and the drawing
 * code reads just the stored id and size. Quality changes release GL targets the new level has no
 * use for, and render() chains culling and drawing.
 */
#include "platform/render/renderer.hpp"

#include "platform/render/frustum.hpp"
#include "platform/render/image_io.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/shader_sources.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>

namespace hb {

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (emptyVao_)
        glDeleteVertexArrays(1, &emptyVao_);
    if (instanceBuffer_)
        glDeleteBuffers(1, &instanceBuffer_);
    for (GLuint s : nearestMipSamplers_)
        if (s)
            glDeleteSamplers(1, &s);
}

Renderer::ObjectProgram& Renderer::litProgram(const LitVariant& variant) {
    auto& slot = lit_[static_cast<size_t>(variant.index())];
    if (!slot) {
        slot = std::make_unique<ObjectProgram>();
        slot->defer(variant.name().c_str(), shaders::litFragment, variant.defines());
    }
    return *slot;
}

void Renderer::ObjectProgram::defer(const char* name, const char* fragment, std::string defines) {
    program.defer(name, shaders::litVertex, fragment, std::move(defines));
    // The locations belong to the previous program, so ready() has to read them again.
    located = false;
}

bool Renderer::ObjectProgram::ready(std::string* error) {
    if (located)
        return true;
    // A failed build leaves `located` false, so callers skip the draw and the next call asks the
    // program again.
    if (!program.ready(error))
        return false;
    located = true;
    // A variant may lack some of these uniforms. Their location is then negative, which GL ignores
    // when setting a value and applyLights() uses to leave early.
    auto at = [this](const char* u) { return program.location(u); };
    viewProj = at("uViewProj");
    shadowMatrix = at("uShadowMatrix");
    mainTexST = at("uMainTexST");
    worldUV = at("uWorldUV");
    vertexLights = at("uVertexLights");
    vertexLightPos = at("uVertexLightPos");
    vertexLightColor = at("uVertexLightColor");
    mainTex = at("uMainTex");
    textured = at("uTextured");
    emission = at("uEmission");
    cutoff = at("uCutoff");
    gloss = at("uGloss");
    sunDir = at("uSunDir");
    sunColor = at("uSunColor");
    ambSky = at("uAmbSky");
    ambGround = at("uAmbGround");
    shadowMap = at("uShadowMap");
    shadowStrength = at("uShadowStrength");
    shadowTexel = at("uShadowTexel");
    pixelLights = at("uPixelLights");
    lightPos = at("uLightPos");
    lightColor = at("uLightColor");
    cameraPos = at("uCameraPos");
    fogColor = at("uFogColor");
    fog = at("uFog");
    reflectionTex = at("uReflectionTex");
    return true;
}

bool Renderer::init(const std::string& materialsFile, std::string* error) {
    using namespace shaders;
    // A shader that may discard keeps the software rasteriser from rejecting hidden pixels
    // before shading them, so only cut-out materials get the discarding variant.
    const char* cutout = "#define ALPHA_CUTOFF";
    // These programs share the lit vertex shader through ObjectProgram::defer(), so one set of
    // uniform locations and one instance layout serve them all.
    unlit_.defer("unlit", unlitFragment);
    unlitCutout_.defer("unlit cut-out", unlitFragment, cutout);
    mirror_.defer("mirror", mirrorFragment);
    text_.defer("text", textFragment);
    depth_.defer("depth", depthVertex, depthFragment);
    skyProgram_.defer("sky", skyVertex, skyFragment);
    smoothEdges_.defer("smooth edges", fullscreenVertex, smoothEdgesFragment);
    // Almost everything draws lit and textured: building that now, with this quality's
    // shadows, tells at once whether GL can draw at all. The others are built when something
    // first draws with them, which on the software rasteriser costs less than the first draw.
    LitVariant common;
    common.textured = true;
    // Zero taps without a shadow map matches what programFor() picks when shadows are off, so the
    // variant compiled here is the one later draws ask for.
    common.shadowTaps = qualitySettings(qualityLevel_).shadowResolution > 0
                            ? qualitySettings(qualityLevel_).shadowFilterTaps
                            : 0;
    if (!litProgram(common).ready(error) || !post_.init(error))
        return false;
    // Core profile GL needs a vertex array bound for any draw, even for the sky and edge passes,
    // which read no vertex attributes.
    glGenVertexArrays(1, &emptyVao_);
    white_ = textures_.get("white");
    noise_ = textures_.get("noise");
    // Passing the current level again fills quality_ and limits its sample count to what this
    // context supports.
    setQualityLevel(qualityLevel_);
    if (!materialsFile.empty()) {
        auto resolve = [this](std::string_view name) { return textures_.get(name); };
        // Loading comes last, so a broken materials file returns false with programs, textures and
        // quality already in place; just the default sky is then not chosen.
        if (!materials_.loadFile(materialsFile, resolve, error))
            return false;
        auto skies = materials_.skyNames();
        if (!skies.empty())
            sky_ = materials_.get(skies.front());
    }
    return true;
}

void Renderer::setScreen(int width, int height, unsigned framebuffer) {
    // The owned target is dropped first, since the screen now belongs to the caller.
    offscreen_.reset();
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    screenFramebuffer_ = framebuffer;
}

void Renderer::useOffscreenScreen(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // An existing target of the same size is kept along with its contents, so this can be called
    // repeatedly at no cost.
    if (!offscreen_)
        offscreen_ = std::make_unique<RenderTexture>(width, height);
    else if (offscreen_->width() != width || offscreen_->height() != height)
        offscreen_->resize(width, height);
    screenWidth_ = width;
    screenHeight_ = height;
    // Asking for the framebuffer creates the GL objects now, so a context must be current here.
    screenFramebuffer_ = offscreen_->framebuffer();
}

unsigned Renderer::screenFramebuffer() const {
    return screenFramebuffer_;
}

void Renderer::bindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glViewport(0, 0, screenWidth_, screenHeight_);
}

void Renderer::clearScreen() {
    bindScreen();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

PixelImage Renderer::readScreen() const {
    return readFramebuffer(screenFramebuffer_, screenWidth_, screenHeight_);
}

void Renderer::setQualityLevel(int level, bool applyExpensiveChanges) {
    // Both old values are saved before being overwritten: the sample count for cheap changes, the
    // level to tell a real change from a repeated call.
    const int keptSamples = quality_.msaaSamples;
    const int previousLevel = qualityLevel_;
    qualityLevel_ = std::clamp(level, 0, kQualityLevels - 1);
    quality_ = qualitySettings(qualityLevel_);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A level asking for 8 samples on a context that allows 4 gets 4.
    quality_.msaaSamples = std::min(quality_.msaaSamples, static_cast<int>(maxSamples));
    // A cheap change from a level with 4 samples to one with none keeps 4, and the release tests
    // below then see 4 and leave both targets alone.
    if (!applyExpensiveChanges)
        quality_.msaaSamples = keptSamples;
    // What the new level draws without goes back to GL now, not at exit. A map of another
    // size, and the scene target a camera's effects need, are made again when first drawn.
    if (shadowMap_.resolution() != quality_.shadowResolution)
        shadowMap_.release();
    if (quality_.msaaSamples == 0)
        msaaTarget_.release();
    if (qualityLevel_ != previousLevel && !quality_.smoothEdges && quality_.msaaSamples == 0)
        sceneTarget_.release();
}

void Renderer::setPixelLightCount(int count) {
    // Four is the size of the light arrays applyLights() fills, and with four more per vertex it
    // fills the eight indices of a LightPick.
    pixelLightCount_ = std::clamp(count, 0, 4);
}

float Renderer::targetAspect(const RenderCamera& camera) const {
    float w = camera.targetTexture ? static_cast<float>(camera.targetTexture->width())
                                   : static_cast<float>(screenWidth_);
    float h = camera.targetTexture ? static_cast<float>(camera.targetTexture->height())
                                   : static_cast<float>(screenHeight_);
    // A viewport of half the width on a 1920 by 1080 screen gives 960 / 1080, about 0.89.
    w *= camera.viewportRect.z;
    h *= camera.viewportRect.w;
    // A viewport without height yields 1 instead of a division by zero.
    return h > 0.0f ? w / h : 1.0f;
}

std::vector<size_t> Renderer::cull(const RenderCamera& camera,
                                   std::span<const DrawItem> items) const {
    return cullItems(camera, items, targetAspect(camera));
}

void Renderer::render(const RenderCamera& camera, std::span<const DrawItem> items,
                      const CameraEffects& effects) {
    // The result holds indices into `items`, so draw() must get the same list in the same order.
    auto visible = cull(camera, items);
    draw(camera, items, visible, effects);
}

void Renderer::finish() const {
    glFinish();
}

} // namespace hb
