/*
 * Runs the full-screen passes between the rendered scene and its destination. apply() makes
 * optional bloom and sun shaft images at quarter size, then combines them with the scene in one
 * composite draw; copy() just draws a texture to a destination. Shader programs are built per
 * stage on first need through ready(), which also remembers failures, so a broken effect is left
 * out while the rest goes on. init() has to run first with a context current, as the draws use its
 * vertex array.
 */
#include "platform/render/post_effects.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/render/shader_sources.hpp"

#include <algorithm>

namespace hb {

bool PostEffects::init(std::string* error) {
    (void)error; // nothing can fail before an effect first runs
    // The passes read no vertex buffers, but core-profile GL still needs a vertex array bound to
    // draw.
    if (!emptyVao_)
        glGenVertexArrays(1, &emptyVao_);
    return true;
}

int PostEffects::programsBuilt() const {
    // Indexed by stage number, so the order has to follow Stage: two programs each for bloom and
    // shafts, one each for composite and copy. With bloom and composite built the result is 3.
    const int per[] = {2, 2, 1, 1};
    int n = 0;
    for (int s = 0; s < 4; ++s)
        n += built_[s] ? per[s] : 0;
    return n;
}

bool PostEffects::ready(Stage stage) {
    using namespace shaders;
    const auto s = static_cast<size_t>(stage);
    // A stage is tried once. After a failure this returns false straight away, which avoids
    // compiling again and logging on each frame.
    if (built_[s] || failed_[s])
        return built_[s];
    std::string error;
    switch (stage) {
    case Stage::Bloom:
        // The second program is built only if the first succeeded, so the error text is that of
        // the first failure.
        built_[s] =
            prefilter_.build("bloom-prefilter", fullscreenVertex, bloomPrefilterFragment, &error) &&
            blur_.build("blur", fullscreenVertex, blurFragment, &error);
        break;
    case Stage::Shafts:
        built_[s] =
            shaftsMask_.build("shafts-mask", fullscreenVertex, shaftsMaskFragment, &error) &&
            shaftsBlur_.build("shafts-blur", fullscreenVertex, shaftsBlurFragment, &error);
        break;
    case Stage::Composite:
        built_[s] = composite_.build("composite", fullscreenVertex, compositeFragment, &error);
        break;
    case Stage::Copy:
        built_[s] = copy_.build("copy", fullscreenVertex, copyFragment, &error);
        break;
    }
    if (!built_[s]) {
        failed_[s] = true;
        logLine("render: a screen effect is left out: " + error);
    }
    return built_[s];
}

// Draws one triangle with the program that is current, so the caller must have called use(), set
// the uniforms and bound the inputs. The target needs its size from ensure() first.
void PostEffects::pass(ShaderProgram& program, FrameTarget& target) {
    (void)program;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.width(), target.height());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

static void bindTexture(int unit, GLuint texture) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

int PostEffects::apply(const FrameTarget& scene, const CameraEffects& effects, bool sunVisible,
                       const glm::vec2& sunUv, GLuint destination, const glm::ivec4& viewport) {
    int draws = 0;
    // A 1920 x 1080 scene gives 480 x 270 working images. The lower limit of 1 keeps tiny scenes
    // from asking for an empty target and from dividing by zero in the blur steps.
    const int w = std::max(1, scene.width() / 4), h = std::max(1, scene.height() / 4);
    glBindVertexArray(emptyVao_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Depth writes are turned back on before either return. Depth test, blending and culling stay
    // off, so later drawing has to set what it needs.
    glDepthMask(GL_FALSE);

    // Checked before the other stages, as their images would be of no use without it. The blit
    // fits the scene to the viewport and counts as 0 draws.
    if (!ready(Stage::Composite)) {
        // No way to combine the effects: show the frame as it is.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
        glBlitFramebuffer(0, 0, scene.width(), scene.height(), viewport.x, viewport.y,
                          viewport.x + viewport.z, viewport.y + viewport.w, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glDepthMask(GL_TRUE);
        return 0;
    }
    // ready() comes last so that the programs are compiled only once the effect is switched on and
    // has some strength.
    const bool bloom =
        effects.bloom.enabled && effects.bloom.intensity > 0.0f && ready(Stage::Bloom);
    if (bloom) {
        bloomA_.ensure(w, h, false);
        bloomB_.ensure(w, h, false);
        prefilter_.use();
        bindTexture(0, scene.color());
        prefilter_.set("uSource", 0);
        prefilter_.set("uTexel", glm::vec2(1.0f / scene.width(), 1.0f / scene.height()));
        prefilter_.set("uThreshold", effects.bloom.threshold);
        pass(prefilter_, bloomA_);
        blur_.use();
        blur_.set("uSource", 0);
        // Blurs across from A to B, then down from B to A, twice. Two targets are needed because
        // reading a texture while rendering into it is undefined in GL. The result ends in A,
        // which the composite reads.
        for (int i = 0; i < 2; ++i) {
            bindTexture(0, bloomA_.color());
            blur_.set("uDirection", glm::vec2(1.0f / w, 0.0f));
            pass(blur_, bloomB_);
            bindTexture(0, bloomB_.color());
            blur_.set("uDirection", glm::vec2(0.0f, 1.0f / h));
            pass(blur_, bloomA_);
        }
        // One prefilter draw plus two rounds of two blur draws.
        draws += 5;
    }
    // Without a visible sun the stage is skipped, so the sun position does not matter in that
    // case.
    const bool shafts = effects.shafts.enabled && sunVisible && effects.shafts.intensity > 0.0f &&
                        ready(Stage::Shafts);
    if (shafts) {
        shaftsA_.ensure(w, h, false);
        shaftsB_.ensure(w, h, false);
        shaftsMask_.use();
        bindTexture(0, scene.color());
        bindTexture(1, scene.depth());
        shaftsMask_.set("uSource", 0);
        shaftsMask_.set("uDepth", 1);
        shaftsMask_.set("uSunUv", sunUv);
        // The cast makes this a float division: 1920 / 1080 gives about 1.78, where integers would
        // give 1.
        shaftsMask_.set("uAspect", static_cast<float>(scene.width()) / scene.height());
        shaftsMask_.set("uThreshold", effects.shafts.threshold);
        pass(shaftsMask_, shaftsA_);
        shaftsBlur_.use();
        shaftsBlur_.set("uSource", 0);
        shaftsBlur_.set("uSunUv", sunUv);
        bindTexture(0, shaftsA_.color());
        // A fine pass then a pass twelve times coarser: together a 144-tap blur reaching 80 %
        // of the way to the sun.
        shaftsBlur_.set("uStep", 0.8f / 144.0f);
        // Steps of about 0.0056 go from A to B, then steps of about 0.067 from B back to A, so the
        // finished shafts are in A.
        pass(shaftsBlur_, shaftsB_);
        bindTexture(0, shaftsB_.color());
        shaftsBlur_.set("uStep", 0.8f / 12.0f);
        pass(shaftsBlur_, shaftsA_);
        draws += 3;
    }

    composite_.use();
    bindTexture(0, scene.color());
    // An effect that is off still gets a valid texture, the scene itself, and its zero strength or
    // black colour below cancels it.
    bindTexture(1, bloom ? bloomA_.color() : scene.color());
    bindTexture(2, shafts ? shaftsA_.color() : scene.color());
    composite_.set("uScene", 0);
    composite_.set("uBloom", 1);
    composite_.set("uShafts", 2);
    composite_.set("uBloomIntensity", bloom ? effects.bloom.intensity : 0.0f);
    composite_.set("uShaftColor",
                   shafts ? effects.shafts.color * effects.shafts.intensity : glm::vec3(0.0f));
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Unbinding keeps these textures from staying bound as inputs when they are rendered to next
    // time. Going down from unit 2 leaves unit 0 active.
    bindTexture(2, 0);
    bindTexture(1, 0);
    bindTexture(0, 0);
    glDepthMask(GL_TRUE);
    // The extra one is the composite: 1 draw with no effects, 6 with bloom alone, 9 with both.
    return draws + 1;
}

void PostEffects::copy(GLuint texture, GLuint destination, const glm::ivec4& viewport) {
    // If the program cannot be built, the destination is left untouched.
    if (!ready(Stage::Copy))
        return;
    glBindVertexArray(emptyVao_);
    // With the depth test off GL writes no depth either, so the depth mask needs no change here.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    copy_.use();
    bindTexture(0, texture);
    copy_.set("uSource", 0);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    bindTexture(0, 0);
}

} // namespace hb
