/*
 * Draws one camera's view: the sun's shadow map, opaque items, sky, blended items, then the screen
 * passes that bring an intermediate buffer to the target. draw() works out an ItemState for each
 * visible item, sorts the items so that alike ones are neighbours, and groups them into instanced
 * batches. Both the shadow pass and the scene fill the shared instances_ list and GL buffer, so
 * the shadow pass has to finish before the scene's instances are gathered. FrameState remembers
 * what GL was last told, and any step that changes GL behind its back must reset the matching
 * field. prepareShadows() can render the map ahead of time, and the next camera that draws to the
 * screen ends that sharing.
 */
#include "platform/render/draw_batch.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace hb {

// Lives for one draw() call and lets drawBatch() skip GL calls that would change nothing. The null
// pointers, the cull value -1 and the strength -1 match no real state, so the first batch sets
// everything.
struct Renderer::FrameState {
    glm::mat4 viewProj{1.0f};
    glm::mat4 shadowMatrix{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 fogColor{1.0f};
    bool shadows = false;
    ObjectProgram* program = nullptr;
    const Material* material = nullptr;
    int cull = -1; // last face-culling state: 0 off, 1 clockwise front, 2 counter-clockwise
    float shadowStrength = -1.0f;
};

// What an item needs besides its mesh and material look; items that agree share a draw call.
struct Renderer::ItemState {
    int cull = 0; // 0 off, 1 clockwise front, 2 counter-clockwise
    bool receiveShadows = true;
    LightPick lights;
    float distance = 0.0f; // from the eye to the bounding sphere's centre
};

Renderer::ObjectProgram& Renderer::programFor(const Material& material, const ItemState& state) {
    // A cutoff above zero selects a discarding variant, for unlit and lit materials alike.
    const bool cutout = material.getFloat("_Cutoff") > 0.0f;
    switch (material.shader()) {
    case ShaderKind::Unlit:
        return cutout ? unlitCutout_ : unlit_;
    case ShaderKind::Mirror:
        return mirror_;
    case ShaderKind::Text:
        return text_;
    default: {
        LitVariant v;
        // stateOf() has already cleared receiveShadows when the whole frame has no shadows, so
        // this covers both cases.
        v.shadowTaps = state.receiveShadows ? quality_.shadowFilterTaps : 0;
        const auto texture = material.mainTexture();
        // A texture that has no GL object yet counts as untextured; drawBatch() makes the same
        // test when it binds the white texture.
        v.textured = texture && texture->gpuId() != 0;
        v.gloss = material.getFloat("_Glossiness") > 0.0f;
        v.pixelLights = state.lights.perPixel > 0;
        v.vertexLights = state.lights.perVertex > 0;
        v.cutout = cutout;
        return litProgram(v);
    }
    }
}

// Uniform values are stored per program, so drawBatch() calls this each time it switches programs,
// not once per frame.
void Renderer::setFrameUniforms(ObjectProgram& p, const FrameState& frame) {
    const DirectionalLight& sun = lights_.sun;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(frame.viewProj));
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(frame.shadowMatrix));
    // The light's direction points away from the sun, and the shader gets the opposite. It must
    // not be a zero vector, which cannot be normalized.
    glm::vec3 toSun = -glm::normalize(sun.direction);
    glUniform3fv(p.sunDir, 1, glm::value_ptr(toSun));
    // A disabled sun is sent as black, so no shader variant without a sun is needed.
    glm::vec3 sunColor = sun.enabled ? sun.color * sun.intensity : glm::vec3(0.0f);
    glUniform3fv(p.sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(p.ambSky, 1, glm::value_ptr(lights_.ambientSky));
    glUniform3fv(p.ambGround, 1, glm::value_ptr(lights_.ambientGround));
    // These unit numbers must match the binding code: drawBatch() binds units 0 and 2, draw()
    // binds the shadow map to 1, and the sky takes 3.
    glUniform1i(p.mainTex, 0);
    glUniform1i(p.shadowMap, 1);
    glUniform1i(p.reflectionTex, 2);
    // Three quarters of a texel in texture coordinates: a 1024 map gives about 0.00073.
    glUniform1f(p.shadowTexel,
                shadowMap_.resolution() > 0 ? 0.75f / shadowMap_.resolution() : 0.0f);
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(frame.eye));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(frame.fogColor));
    // Fog from 20 to 120 has a range of 100 and sends 0.01. Equal or reversed ends are treated as
    // a range of 1, so the division stays finite.
    float range = std::max(1.0f, lights_.fogEnd - lights_.fogStart);
    glUniform3f(p.fog, lights_.fogStart, 1.0f / range, lights_.fog ? 1.0f : 0.0f);
}

// Chooses the point lights that reach the item's bounding sphere, strongest first, and splits them
// into a per-pixel and a per-vertex group. The result is also part of the batching key, since
// instances in one draw share their lights.
Renderer::LightPick Renderer::pickLights(const DrawItem& item) const {
    LightPick pick;
    const auto& points = lights_.points;
    if (points.empty())
        return pick;
    struct Candidate {
        float weight;
        size_t index;
    };
    std::array<Candidate, 16> best{};
    size_t count = 0;
    glm::vec4 s = worldSphere(item);
    // Candidates are taken in list order, and the search ends once sixteen lights in reach have
    // been found.
    for (size_t i = 0; i < points.size() && count < best.size(); ++i) {
        const PointLight& l = points[i];
        // Distance is measured to the sphere's surface: a light 5 from the centre of a sphere of
        // radius 2 is 3 away, and one inside the sphere is at 0.
        float d = std::max(0.0f, glm::length(l.position - glm::vec3(s)) - s.w);
        // Dropping lights without range here also protects the division below and the one in
        // applyLights().
        if (l.range <= 0.0f || d >= l.range || l.intensity <= 0.0f)
            continue;
        // With distance 3 and range 6, x is 1 - 9/36 = 0.75, so the weight is 0.5625 times the
        // intensity. It falls to zero at the edge of the range.
        float x = 1.0f - (d * d) / (l.range * l.range);
        best[count++] = {l.intensity * x * x, i};
    }
    // Just the filled part is sorted; the remaining entries are zeros and would only get in the
    // way.
    std::sort(best.begin(), best.begin() + static_cast<long>(count),
              [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
    const size_t perPixel = std::min(count, static_cast<size_t>(pixelLightCount_));
    // With 7 candidates and 2 lights per pixel, 4 go per vertex and the weakest one is dropped.
    const size_t perVertex = std::min<size_t>(count - perPixel, 4);
    pick.perPixel = static_cast<uint8_t>(perPixel);
    pick.perVertex = static_cast<uint8_t>(perVertex);
    // Unused index entries stay zero, so two picks with the same lights compare equal as a whole.
    for (size_t k = 0; k < perPixel + perVertex; ++k)
        pick.index[k] = static_cast<uint16_t>(best[k].index);
    return pick;
}

void Renderer::applyLights(const LightPick& pick, ObjectProgram& p) {
    // A program built without point lights has neither count uniform, so there is nothing to send.
    if (p.pixelLights < 0 && p.vertexLights < 0)
        return;
    const auto& points = lights_.points;
    // Four entries are enough because pickLights() puts at most four lights in either group.
    std::array<glm::vec4, 4> pos{};
    std::array<glm::vec3, 4> col{};
    auto pack = [&](size_t first, size_t n) {
        for (size_t k = 0; k < n; ++k) {
            const PointLight& l = points[pick.index[first + k]];
            // The fourth component carries the inverse squared range: 0.04 for a range of 5.
            pos[k] = glm::vec4(l.position, 1.0f / (l.range * l.range));
            col[k] = l.color * l.intensity;
        }
    };
    pack(0, pick.perPixel);
    glUniform1i(p.pixelLights, pick.perPixel);
    if (pick.perPixel > 0) {
        glUniform4fv(p.lightPos, pick.perPixel, glm::value_ptr(pos[0]));
        glUniform3fv(p.lightColor, pick.perPixel, glm::value_ptr(col[0]));
    }
    // The arrays are filled again from the start. That is fine because glUniform* has already
    // copied the per-pixel values.
    pack(pick.perPixel, pick.perVertex);
    glUniform1i(p.vertexLights, pick.perVertex);
    if (pick.perVertex > 0) {
        glUniform4fv(p.vertexLightPos, pick.perVertex, glm::value_ptr(pos[0]));
        glUniform3fv(p.vertexLightColor, pick.perVertex, glm::value_ptr(col[0]));
    }
}

// Leaves `unit` active, so code that binds a texture names its unit each time instead of relying
// on the last one.
static void bindTextureUnit(int unit, GLuint texture) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Gives mipmapped textures a cheaper filter on levels without trilinear filtering, leaving the
// texture's own parameters untouched.
GLuint Renderer::samplerFor(const Texture& texture) {
    if (quality_.trilinear || !texture.hasGlMipmaps())
        return 0;
    // A bound sampler replaces the texture's wrap mode as well as its filter, so clamped and
    // repeating textures need one each. The reference lets the creation below store into the
    // array.
    GLuint& sampler = nearestMipSamplers_[texture.repeats() ? 1 : 0];
    if (!sampler) {
        glGenSamplers(1, &sampler);
        const GLint wrap = texture.repeats() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Filters within the nearest mipmap level instead of blending two levels.
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    }
    return sampler;
}

Renderer::ItemState Renderer::stateOf(const DrawItem& item, bool shadows) const {
    const Material& m = *item.material;
    ItemState state;
    // Text and materials marked two-sided are drawn from both sides; a mirrored model matrix
    // turns its winding inside out, and the global switch inverts everything (mirrors).
    if (m.shader() != ShaderKind::Text && m.getFloat("_Cull", 1.0f) != 0.0f) {
        // An odd number of negative scales gives a negative determinant: scaling by (-1, 1, 1)
        // gives -1, while (-1, -1, 1) gives 1 and keeps the winding.
        bool flipped = glm::determinant(glm::mat3(item.model)) < 0.0f;
        // The two inversions cancel out: a mirrored item seen while culling is inverted is back to
        // clockwise fronts.
        state.cull = (flipped != invertCulling_) ? 2 : 1;
    }
    state.receiveShadows = shadows && item.receiveShadows;
    // Other shaders keep an empty pick, so nearby lights don't split their batches.
    if (m.shader() == ShaderKind::Lit)
        state.lights = pickLights(item);
    return state;
}

// Draws with the look of the batch's leader, setting just what differs from the previous batch.
// The instances must already be in the GL buffer, and `firstInstance` counts from its start.
void Renderer::drawBatch(const DrawItem& item, const ItemState& state, size_t firstInstance,
                         GLsizei count, FrameState& frame) {
    const Material& m = *item.material;
    ObjectProgram& p = programFor(m, state);
    // A program that won't build skips the batch before any remembered state or counter changes.
    if (!p.ready())
        return;
    if (frame.program != &p) {
        p.program.use();
        setFrameUniforms(p, frame);
        frame.program = &p;
        // The new program holds its own material and shadow values, so both must be sent again.
        // Culling is context state and survives the switch.
        frame.material = nullptr;
        frame.shadowStrength = -1.0f;
    }
    if (frame.material != &m) {
        // Materials are compared by address, so two alike materials in separate batches are still
        // sent twice. Colour is not set here, because a batch may mix materials that differ in it.
        frame.material = &m;
        auto tex = m.mainTexture();
        GLuint texId = tex ? tex->gpuId() : 0;
        // White stands in for a missing texture, so the sampler has something complete to read.
        bindTextureUnit(0, texId ? texId : white_->gpuId());
        // Text keeps blending levels: its letters are thin, and there are few of its pixels.
        glBindSampler(0, texId && m.shader() != ShaderKind::Text ? samplerFor(*tex) : 0);
        glUniform1i(p.textured, texId != 0);
        glUniform4fv(p.mainTexST, 1, glm::value_ptr(m.mainTextureST()));
        glUniform1f(p.worldUV, m.getFloat("_WorldUV"));
        glUniform1f(p.cutoff, m.getFloat("_Cutoff"));
        glUniform1f(p.gloss, m.getFloat("_Glossiness"));
        glm::vec3 emission = m.hasColor("_EmissionColor") ? glm::vec3(m.getColor("_EmissionColor"))
                                                          : glm::vec3(0.0f);
        glUniform3fv(p.emission, 1, glm::value_ptr(emission));
        if (m.shader() == ShaderKind::Mirror) {
            auto reflection = m.getTexture("_ReflectionTex");
            GLuint reflectionId = reflection ? reflection->gpuId() : 0;
            bindTextureUnit(2, reflectionId ? reflectionId : white_->gpuId());
        }
    }
    // Items that receive no shadows get strength 0, which can differ between batches of one
    // program and is therefore tracked apart from the material.
    float strength = state.receiveShadows ? lights_.sun.shadowStrength : 0.0f;
    if (strength != frame.shadowStrength) {
        glUniform1f(p.shadowStrength, strength);
        frame.shadowStrength = strength;
    }
    // Lights are sent for each lit batch, since neighbouring batches may differ in nothing else.
    if (m.shader() == ShaderKind::Lit)
        applyLights(state.lights, p);
    if (state.cull != frame.cull) {
        if (state.cull == 0)
            glDisable(GL_CULL_FACE);
        else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // Clockwise triangles are the normal front faces here; state 2 turns that round for
            // mirrored winding.
            glFrontFace(state.cull == 1 ? GL_CW : GL_CCW);
        }
        frame.cull = state.cull;
    }
    item.mesh->drawInstances(instanceBuffer_, firstInstance, count);
    ++stats_.drawCalls;
    ++stats_.sceneDrawCalls;
    stats_.objectsDrawn += count;
}

// Replaces the whole buffer with the current contents of instances_, so batch offsets from an
// earlier upload are no longer valid afterwards.
void Renderer::uploadInstances() {
    if (!instanceBuffer_)
        glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                 instances_.data(), GL_STREAM_DRAW);
}

// Fits the sun's map to the camera, gathers the casters that matter and redraws the map unless it
// already shows exactly them. It leaves its own framebuffer, viewport and culling state behind
// when it draws, which draw() then sets anew.
void Renderer::shadowPass(const RenderCamera& camera, std::span<const DrawItem> items,
                          const glm::mat4& view, const glm::mat4& proj, float aspect) {
    shadowMap_.ensure(quality_.shadowResolution, quality_.shadowBilinear);
    const glm::mat4 camToWorld = glm::inverse(view);
    const glm::vec3 eye(camToWorld[3]);
    const glm::vec3 forward = -glm::normalize(glm::vec3(camToWorld[2]));
    float distance = std::min(quality_.shadowDistance, camera.farClip);
    // For a distance of 50 the sphere has radius 30 and is centred 25 ahead of the eye, so along
    // the view axis it spans from 5 behind the eye to 55 in front.
    float radius = distance * 0.6f;
    // An orthographic view can be wider than that: size 20 at aspect 1.5 needs a radius of 45.
    if (camera.orthographic)
        radius = std::max(radius, camera.orthographicSize * std::max(aspect, 1.0f) * 1.5f);
    shadowMap_.fit(lights_.sun.direction, eye + forward * (distance * 0.5f), radius);
    const Frustum lightFrustum(shadowMap_.viewProjection());
    // A caster matters only if its shadow, thrown up to this far along the light, can land in
    // what the camera sees.
    const Frustum cameraFrustum(proj * view);
    // The sweep is 40 world units long, so the shadow of a caster further than that from the view
    // may be missing.
    const glm::vec3 throwVector = glm::normalize(lights_.sun.direction) * 40.0f;

    auto bindAndClear = [this] {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.framebuffer());
        glViewport(0, 0, shadowMap_.resolution(), shadowMap_.resolution());
        // glClear obeys both the scissor rectangle and the depth mask, so they are reset to make
        // sure the whole map is cleared.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    };
    if (!depth_.ready()) { // no shadows rather than old ones
        bindAndClear();
        // Records an empty picture to match the cleared map, so a later pass with casters won't
        // take it for a current one.
        shadowMap_.drew({});
        return;
    }
    std::vector<size_t> casters;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        // The null tests come before the material is read, and the layer test before the shift,
        // because shifting a 32-bit value by 32 or more is undefined.
        if (!item.castShadows || !item.mesh || !item.material || item.layer > 31 ||
            !(camera.cullingMask & (1u << item.layer)) ||
            item.material->shader() == ShaderKind::Text || item.material->transparent())
            continue;
        // A caster has to be inside the light's volume, and its sphere swept along the light must
        // touch the camera's frustum. One outside the view can therefore still cast a shadow into
        // it.
        glm::vec4 s = worldSphere(item);
        if (!lightFrustum.intersectsSphere(glm::vec3(s), s.w) ||
            !cameraFrustum.intersectsSweptSphere(glm::vec3(s), s.w, throwVector))
            continue;
        casters.push_back(i);
    }
    // Depth alone: every caster of one mesh is one draw, whatever its material.
    std::stable_sort(casters.begin(), casters.end(),
                     [&](size_t a, size_t b) { return items[a].mesh < items[b].mesh; });
    // groupBatches() adds to this list, so leftovers would shift the batches' first instances.
    instances_.clear();
    const auto batches = groupBatches(
        items, casters,
        [&](size_t a, size_t b) { return batching_ && items[a].mesh == items[b].mesh; },
        instances_);
    // While neither the light's view nor a caster changes, the map already holds its picture.
    ShadowCasters drawn;
    // The picture is described by the light's matrix, the meshes with their revisions and counts,
    // and the model matrices in draw order. The revision is there because an edited mesh keeps its
    // address.
    drawn.viewProjection = shadowMap_.viewProjection();
    for (const DrawBatch& b : batches)
        drawn.draws.push_back({items[b.leader].mesh, items[b.leader].mesh->revision(), b.count});
    drawn.models.reserve(instances_.size());
    for (const InstanceData& instance : instances_)
        drawn.models.push_back(instance.model);
    // The test comes before the clear, which would wipe out the map being reused.
    if (reuseShadowMaps_ && shadowMap_.holds(drawn)) {
        ++stats_.shadowMapsReused;
        return;
    }

    bindAndClear();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a surface cast, so open or mirrored meshes need no special care.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so that lit surfaces don't shadow
    // themselves.
    glPolygonOffset(2.0f, 4.0f);
    depth_.use();
    glUniformMatrix4fv(depth_.location("uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(shadowMap_.viewProjection()));
    uploadInstances();
    for (const DrawBatch& b : batches) {
        items[b.leader].mesh->drawInstances(instanceBuffer_, b.firstInstance, b.count);
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Recorded after the draws, so the description and the map's contents change together.
    shadowMap_.drew(std::move(drawn));
}

// Copies the finished scene to the camera's rectangle through the edge smoothing shader. The
// source begins at 0, 0 while the rectangle may not, so the shader is given its corner as uOrigin.
void Renderer::smoothEdges(const glm::ivec4& vp, GLuint targetFbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // With the depth test off, whatever depth the target holds can neither reject the triangle nor
    // be overwritten by it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    smoothEdges_.use();
    smoothEdges_.set("uSource", 0);
    glUniform2i(smoothEdges_.location("uOrigin"), vp.x, vp.y);
    bindTextureUnit(0, sceneTarget_.color());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    ++stats_.drawCalls;
}

// A sun with no intensity or no shadow strength counts as casting none, which saves a whole shadow
// pass for an invisible result.
bool Renderer::sunCastsShadows() const {
    const DirectionalLight& sun = lights_.sun;
    return quality_.shadowResolution > 0 && sun.enabled && sun.shadows && sun.intensity > 0.0f &&
           sun.shadowStrength > 0.0f;
}

void Renderer::prepareShadows(const RenderCamera& camera, std::span<const DrawItem> items) {
    // Cleared first, so that leaving early never keeps sharing a map made for another camera.
    sharedShadows_ = false;
    if (camera.targetTexture || !sunCastsShadows())
        return;
    const float aspect = targetAspect(camera);
    shadowPass(camera, items, camera.worldToCamera(), camera.projection(aspect), aspect);
    sharedShadows_ = true;
}

void Renderer::drawSky(const RenderCamera& camera, const glm::mat4& viewProj) {
    // The camera's own sky takes precedence over the scene's. With neither, the background colour
    // cleared earlier stays visible.
    const Material* sky = camera.sky ? camera.sky : sky_.get();
    if (!sky || !skyProgram_.ready())
        return;
    skyProgram_.use();
    skyProgram_.set("uInvViewProj", glm::inverse(viewProj));
    skyProgram_.set("uTop", glm::vec3(sky->getColor("_SkyTop")));
    skyProgram_.set("uHorizon", glm::vec3(sky->getColor("_SkyHorizon")));
    skyProgram_.set("uGround", glm::vec3(sky->getColor("_SkyGround")));
    skyProgram_.set("uSunColor", glm::vec3(sky->getColor("_SunColor")));
    skyProgram_.set("uSunSize", sky->getFloat("_SunSize", 0.02f));
    skyProgram_.set("uClouds", sky->getFloat("_Clouds", 0.0f));
    skyProgram_.set("uCloudColor", glm::vec3(sky->getColor("_CloudColor")));
    skyProgram_.set("uSunDir", -glm::normalize(lights_.sun.direction));
    skyProgram_.set("uNoise", 3);
    bindTextureUnit(3, noise_->gpuId());
    glBindVertexArray(emptyVao_);
    glDisable(GL_CULL_FACE);
    // The sky writes no depth, so the blended items that follow are tested against the opaque ones
    // alone.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    bindTextureUnit(3, 0);
    ++stats_.drawCalls;
    ++stats_.sceneDrawCalls;
}

// Runs a camera's whole frame in a fixed order: shadows, target choice, clear, opaque, sky,
// blended, screen passes. Entries of `visible` index `items`; those out of range or without mesh
// or material are skipped.
void Renderer::draw(const RenderCamera& camera, std::span<const DrawItem> items,
                    std::span<const size_t> visible, const CameraEffects& effects) {
    ++stats_.cameras;
    // Remembered so that this camera's own share can be compared with the busiest one at the end.
    const int sceneCallsBefore = stats_.sceneDrawCalls;
    GLuint targetFbo = screenFramebuffer_;
    int tw = screenWidth_, th = screenHeight_;
    if (camera.targetTexture) {
        targetFbo = camera.targetTexture->framebuffer();
        tw = camera.targetTexture->width();
        th = camera.targetTexture->height();
    }
    const glm::vec4& r = camera.viewportRect;
    // Edges are rounded to whole pixels: half of 1281 is 640.5 and becomes 641. At least one pixel
    // remains each way, so the aspect never divides by zero.
    glm::ivec4 vp(static_cast<int>(std::lround(r.x * tw)), static_cast<int>(std::lround(r.y * th)),
                  std::max(1, static_cast<int>(std::lround(r.z * tw))),
                  std::max(1, static_cast<int>(std::lround(r.w * th))));
    const float aspect = static_cast<float>(vp.z) / static_cast<float>(vp.w);
    const glm::mat4 view = camera.worldToCamera();
    const glm::mat4 proj = camera.projection(aspect);

    FrameState frame;
    frame.viewProj = proj * view;
    frame.eye = glm::vec3(glm::inverse(view)[3]);
    const Material* sky = camera.sky ? camera.sky : sky_.get();
    // Fog takes the sky's horizon colour where there is a sky, so distant objects fade into what
    // is behind them.
    frame.fogColor = sky ? glm::vec3(sky->getColor("_SkyHorizon")) : lights_.fogColor;
    const DirectionalLight& sun = lights_.sun;
    if (sunCastsShadows()) {
        // A map from prepareShadows() is used as it is, and its matrix then applies to this camera
        // too.
        if (!sharedShadows_)
            shadowPass(camera, items, view, proj, aspect);
        frame.shadows = true;
        frame.shadowMatrix = shadowMap_.textureMatrix();
    }
    // The screen camera is the one the map was prepared for, so sharing ends here; cameras drawing
    // into textures leave it on.
    if (!camera.targetTexture)
        sharedShadows_ = false;

    const bool fx = quality_.effects && effects.any();
    const int samples = camera.targetTexture ? 0 : quality_.msaaSamples;
    // Effects take the place of edge smoothing. ready() is asked last, so the shader isn't
    // compiled until a frame really wants it.
    const bool smooth =
        quality_.smoothEdges && !fx && !camera.targetTexture && smoothEdges_.ready();
    const bool intermediate = fx || samples > 0 || smooth;
    GLuint drawFbo = targetFbo;
    glm::ivec4 drawVp = vp;
    if (intermediate) {
        // Needed even with multisampling, because the samples are resolved into it before they
        // reach the target.
        sceneTarget_.ensure(vp.z, vp.w, true);
        if (samples > 0)
            msaaTarget_.ensure(vp.z, vp.w, true, samples);
        drawFbo = samples > 0 ? msaaTarget_.framebuffer() : sceneTarget_.framebuffer();
        // Intermediate buffers are just as large as the viewport, so drawing starts at their
        // origin whatever the camera's corner is.
        drawVp = glm::ivec4(0, 0, vp.z, vp.w);
        if (camera.clearFlags == ClearFlags::Depth || camera.clearFlags == ClearFlags::Nothing) {
            // Cameras that draw over what is there need it in the intermediate buffer too.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
            glBlitFramebuffer(vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, 0, 0, vp.z, vp.w,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glViewport(drawVp.x, drawVp.y, drawVp.z, drawVp.w);
    // glClear ignores the viewport; without the scissor a camera covering part of the screen would
    // erase the rest.
    glEnable(GL_SCISSOR_TEST);
    glScissor(drawVp.x, drawVp.y, drawVp.z, drawVp.w);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
    // The colour is cleared for a skybox as well, so the frame is defined even if drawSky() finds
    // no sky or no program.
    case ClearFlags::Skybox:
    case ClearFlags::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                     camera.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case ClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case ClearFlags::Nothing:
        break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    bindTextureUnit(1, frame.shadows ? shadowMap_.texture() : 0);

    std::vector<size_t> opaque, blended;
    // Indexed by item, not by position in `visible`, so sorting the index lists leaves each state
    // with its item.
    std::vector<ItemState> states(items.size());
    opaque.reserve(visible.size());
    for (size_t i : visible) {
        if (i >= items.size() || !items[i].mesh || !items[i].material)
            continue;
        states[i] = stateOf(items[i], frame.shadows);
        states[i].distance = glm::length(glm::vec3(worldSphere(items[i])) - frame.eye);
        (items[i].material->transparent() ? blended : opaque).push_back(i);
    }
    // Items that can share a draw call end up next to each other, with as few program and
    // material switches as possible between them.
    auto before = [&](size_t a, size_t b) {
        // Compares the most costly switches first: shader, look, mesh, then state. Distance
        // decides last, nearest first, so among alike items the front ones can hide pixels of
        // those behind before they are shaded.
        const Material* ma = items[a].material;
        const Material* mb = items[b].material;
        if (ma->shader() != mb->shader())
            return ma->shader() < mb->shader();
        if (ma->lookKey() != mb->lookKey())
            return ma->lookKey() < mb->lookKey();
        if (items[a].mesh != items[b].mesh)
            return items[a].mesh < items[b].mesh;
        const ItemState& sa = states[a];
        const ItemState& sb = states[b];
        if (sa.cull != sb.cull)
            return sa.cull < sb.cull;
        if (sa.receiveShadows != sb.receiveShadows)
            return sa.receiveShadows < sb.receiveShadows;
        if (sa.lights != sb.lights)
            return sa.lights < sb.lights;
        return sa.distance < sb.distance;
    };
    std::sort(opaque.begin(), opaque.end(), before);
    // Blending depends on order, so these go from far to near even where that breaks up batches.
    // The stable sort keeps items at equal distance in the order given, which avoids flicker
    // between frames.
    std::stable_sort(blended.begin(), blended.end(), [&](size_t a, size_t b) {
        return states[a].distance > states[b].distance;
    });
    // Everything drawBatch() takes from the leader must agree here, apart from the material's
    // colour. A new per-item setting has to be added to this test and to the opaque order.
    auto joins = [&](size_t a, size_t b) {
        const ItemState& sa = states[a];
        const ItemState& sb = states[b];
        return batching_ && items[a].mesh == items[b].mesh && sa.cull == sb.cull &&
               sa.receiveShadows == sb.receiveShadows && sa.lights == sb.lights &&
               items[a].material->sameLookExceptColor(*items[b].material);
    };
    instances_.clear();
    // Opaque and blended instances share one list, so both must be grouped before the single
    // upload; the blended batches start after the last opaque instance.
    const auto opaqueBatches = groupBatches(items, opaque, joins, instances_);
    const auto blendedBatches = groupBatches(items, blended, joins, instances_);
    uploadInstances();
    for (const DrawBatch& b : opaqueBatches)
        drawBatch(items[b.leader], states[b.leader], b.firstInstance, b.count, frame);
    // Between the two groups, so that transparent items blend over the sky.
    if (camera.clearFlags == ClearFlags::Skybox) {
        drawSky(camera, frame.viewProj);
        // The sky used its own program and switched culling off. Forgetting both makes the next
        // batch send them again, and with the program its material.
        frame.program = nullptr;
        frame.cull = -1;
    }
    if (!blendedBatches.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended items are still tested against depth but don't write it, so they can't hide each
        // other.
        glDepthMask(GL_FALSE);
        for (const DrawBatch& b : blendedBatches)
            drawBatch(items[b.leader], states[b.leader], b.firstInstance, b.count, frame);
        // Must be on again before the next depth clear, which would otherwise do nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindSampler(0, 0); // the screen passes below read targets without mipmaps on unit 0
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
    stats_.mostSceneDrawCalls =
        std::max(stats_.mostSceneDrawCalls, stats_.sceneDrawCalls - sceneCallsBefore);

    if (intermediate) {
        if (samples > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaTarget_.framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneTarget_.framebuffer());
            // Resolves the samples at equal size. Depth comes along just for the effects, as no
            // other step after this reads it.
            glBlitFramebuffer(0, 0, vp.z, vp.w, 0, 0, vp.z, vp.w,
                              GL_COLOR_BUFFER_BIT | (fx ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
        }
        if (fx) {
            // A fourth component of 0 makes this a direction, so the camera's position has no
            // influence. A positive w in the result means the sun is in front of the camera.
            glm::vec4 sunClip = frame.viewProj * glm::vec4(-glm::normalize(sun.direction), 0.0f);
            bool sunVisible = sun.enabled && sunClip.w > 0.0f;
            // Maps -1..1 to 0..1: a clip x of 0.5 with w 1 becomes 0.75. A sun that is not visible
            // gets the centre as a harmless value.
            glm::vec2 sunUv =
                sunVisible ? glm::vec2(sunClip) / sunClip.w * 0.5f + 0.5f : glm::vec2(0.5f);
            stats_.drawCalls +=
                post_.apply(sceneTarget_, effects, sunVisible, sunUv, targetFbo, vp);
        } else if (smooth) {
            smoothEdges(vp, targetFbo);
        } else {
            // Reached with multisampling alone: the resolved picture is copied to the camera's
            // rectangle unchanged.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFbo);
            glBlitFramebuffer(0, 0, vp.z, vp.w, vp.x, vp.y, vp.x + vp.z, vp.y + vp.w,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glBindVertexArray(0);
    glUseProgram(0);
    // Unbinding the units keeps a texture sampled here from still being bound when a later camera
    // draws into it.
    bindTextureUnit(2, 0);
    bindTextureUnit(1, 0);
    bindTextureUnit(0, 0);
}

} // namespace hb
