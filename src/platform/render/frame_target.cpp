/*
 * Owns an offscreen framebuffer and its attachments, and rebuilds them on demand. ensure() returns
 * at once when the request matches what exists; otherwise it calls release() and allocates anew,
 * as renderbuffers for a multisampled target or as textures for one that can be sampled. samples_
 * records which kind was made, and release() relies on it to pick the matching delete call. Both
 * need the owning GL context to be current whenever there is something to create or delete.
 */
#include "platform/render/frame_target.hpp"

namespace hb {

FrameTarget::~FrameTarget() {
    release();
}

void FrameTarget::release() {
    // Read before the fields are reset below: renderbuffer and texture names are separate in GL,
    // so the wrong delete call could hit an unrelated object.
    const bool multisampled = samples_ > 0;
    if (color_) {
        if (multisampled)
            glDeleteRenderbuffers(1, &color_);
        else
            glDeleteTextures(1, &color_);
    }
    if (depth_) {
        if (multisampled)
            glDeleteRenderbuffers(1, &depth_);
        else
            glDeleteTextures(1, &depth_);
    }
    if (fbo_)
        glDeleteFramebuffers(1, &fbo_);
    // A zero fbo_ also makes the next ensure() allocate, whatever size it is asked for.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

void FrameTarget::ensure(int width, int height, bool depth, int samples) {
    if (fbo_ && width == width_ && height == height_ && samples == samples_ && depth == hasDepth_)
        return;
    // Must come before the new samples_ is stored, since release() needs the old value to free the
    // old attachments.
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    hasDepth_ = depth;
    // Remembers the caller's draw framebuffer so that a resize in the middle of a frame does not
    // redirect later drawing.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples > 0) {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        if (depth) {
            glGenRenderbuffers(1, &depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                             height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    } else {
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        if (depth) {
            glGenTextures(1, &depth_);
            glBindTexture(GL_TEXTURE_2D, depth_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0,
                         GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

} // namespace hb
