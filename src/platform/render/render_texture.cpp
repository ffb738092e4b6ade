/*
 * Owns a colour texture, a depth renderbuffer and the framebuffer that joins them, all created on
 * first use. The accessors gpuId() and complete() go through framebuffer(), which calls allocate()
 * when nothing exists yet or the GL epoch has moved on since the objects were made. resize() and
 * the destructor touch GL only while the recorded epoch is current, because names from another
 * epoch no longer stand for these objects.
 */
#include "platform/render/render_texture.hpp"

#include "platform/render/gl_epoch.hpp"

#include <algorithm>

namespace hb {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : depthBits_(depthBits == 16 ? 16 : 24) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

RenderTexture::~RenderTexture() {
    if (allocated_ && epoch_ == gl::epoch()) {
        glDeleteRenderbuffers(1, &depth_);
        glDeleteFramebuffers(1, &fbo_);
    }
}

void RenderTexture::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Before first use just the size is stored, and the next framebuffer() call allocates with it.
    if (allocated_ && epoch_ == gl::epoch())
        allocate();
}

GLuint RenderTexture::gpuId() {
    framebuffer();
    return id_;
}

GLuint RenderTexture::framebuffer() {
    if (!allocated_ || epoch_ != gl::epoch()) {
        // The old names are forgotten, not deleted, so that allocate() generates new ones.
        allocated_ = false;
        id_ = fbo_ = depth_ = 0;
        allocate();
    }
    return fbo_;
}

bool RenderTexture::complete() {
    framebuffer();
    return complete_;
}

void RenderTexture::allocate() {
    // A resize skips this block: names stay the same and only their storage is replaced below, so
    // ids held elsewhere remain valid.
    if (!allocated_) {
        GLuint ids[1];
        glGenTextures(1, ids);
        adoptGlObject(ids[0]);
        glGenRenderbuffers(1, &depth_);
        glGenFramebuffers(1, &fbo_);
        allocated_ = true;
    }
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER,
                          depthBits_ == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, width_,
                          height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

} // namespace hb
