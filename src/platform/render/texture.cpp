#include "platform/render/texture.hpp"

#include "platform/render/gl_epoch.hpp"

#include <algorithm>

namespace hb {

namespace {
// The next smaller mip level: each pixel the mean of the 2x2 block above it (an edge pixel of
// an odd size is counted twice), rounded.
std::vector<uint8_t> halve(const std::vector<uint8_t>& pixels, int width, int height,
                           int channels) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < channels; ++c) {
                auto at = [&](int px, int py) {
                    return static_cast<int>(pixels[(static_cast<size_t>(py) * width + px) * channels + c]);
                };
                const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                out[(static_cast<size_t>(y) * w + x) * channels + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}
} // namespace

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
    const bool rgba = format_ == Format::Rgba8;
    auto level = [rgba](int index, int width, int height, const std::vector<uint8_t>& pixels) {
        glTexImage2D(GL_TEXTURE_2D, index, rgba ? GL_RGBA8 : GL_R8, width, height, 0,
                     rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    };
    level(0, width_, height_, pending_);
    // The mip chain is made here rather than by glGenerateMipmap: on the software rasteriser
    // that is a blit through shaders compiled on the spot, the dearest part of a first frame.
    if (mipmaps_) {
        std::vector<uint8_t> pixels;
        int w = width_, h = height_;
        for (int index = 1; w > 1 || h > 1; ++index) {
            pixels = halve(index == 1 ? pending_ : pixels, w, h, rgba ? 4 : 1);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            level(index, w, h, pixels);
        }
    }
    const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Trilinear mipmaps only; anisotropic filtering stays off because the software rasteriser
    // many players run on stalls for seconds per frame with it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glMipmaps_ = mipmaps_;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

} // namespace hb
