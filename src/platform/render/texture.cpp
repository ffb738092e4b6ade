#include "platform/render/texture.hpp"

#include "platform/render/gl_epoch.hpp"

namespace hb {

Texture::~Texture() {
    if (ownsLiveGlObject())
        glDeleteTextures(1, &id_);
}

bool Texture::ownsLiveGlObject() const {
    return id_ != 0 && epoch_ == gl::epoch();
}

void Texture::adoptGlObject(GLuint id) {
    id_ = id;
    epoch_ = gl::epoch();
}

size_t Texture::expectedBytes() const {
    const size_t channels = format_ == Format::Rgba8 ? 4 : 1;
    return static_cast<size_t>(width_) * static_cast<size_t>(height_) * channels;
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> pixels, Format format,
                        bool mipmaps, bool repeat, PixelSource remake) {
    const size_t channels = format == Format::Rgba8 ? 4 : 1;
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height * channels)
        return;
    width_ = width;
    height_ = height;
    pending_ = std::move(pixels);
    remake_ = std::move(remake);
    hasPending_ = true;
    format_ = format;
    mipmaps_ = mipmaps;
    repeat_ = repeat;
}

GLuint Texture::gpuId() {
    if (id_ && epoch_ != gl::epoch()) {
        id_ = 0; // made on a context that is gone: upload the pixels again
        hasPending_ = !pending_.empty() || remake_;
    }
    if (!hasPending_)
        return id_;
    if (pending_.empty() && remake_)
        pending_ = remake_();
    hasPending_ = false;
    if (pending_.size() < expectedBytes()) {
        std::vector<uint8_t>().swap(pending_); // a source that no longer gives what it gave
        return id_;
    }
    upload();
    if (remake_)
        std::vector<uint8_t>().swap(pending_); // GL holds the pixels now; nothing reads them
    return id_;
}

void Texture::upload() {
    if (!id_) {
        GLuint id = 0;
        glGenTextures(1, &id);
        adoptGlObject(id);
    }
    // Uploads happen in the middle of drawing: leave the active unit's binding as it was.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format_ == Format::Rgba8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pending_.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                     pending_.data());
    const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Trilinear mipmaps only; anisotropic filtering stays off because the software rasteriser
    // many players run on stalls for seconds per frame with it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps_)
        glGenerateMipmap(GL_TEXTURE_2D);
    glMipmaps_ = mipmaps_;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

} // namespace hb
