/*
 * Copies a framebuffer into a top-down RGBA8 image, gives bounds-checked access to its pixels and
 * saves it as PNG. The methods share one layout, four bytes per pixel with no padding between
 * rows, so rgba must hold width * height * 4 bytes.
 */
#include "platform/render/image_io.hpp"

#include <cstring>
#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace hb {

uint32_t PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    uint32_t v;
    // Copies the bytes in memory order, so on a little-endian machine red is the lowest byte of
    // the result.
    std::memcpy(&v, &rgba[static_cast<size_t>(y * width + x) * 4], 4);
    return v;
}

uint8_t PixelImage::channel(int x, int y, int c) const {
    if (x < 0 || y < 0 || x >= width || y >= height || c < 0 || c > 3)
        return 0;
    return rgba[static_cast<size_t>(y * width + x) * 4 + static_cast<size_t>(c)];
}

PixelImage readFramebuffer(unsigned framebuffer, int width, int height) {
    PixelImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    if (width <= 0 || height <= 0)
        return image;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows must come out unpadded to match the copy below. The setting stays in the context
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(image.rgba.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    const size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first: with height 4, image row 0 comes from row 3 of the buffer.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    return image;
}

bool writePng(const std::string& path, const PixelImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0) {
        if (error)
            *error = path + ": nothing to write (empty image)";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        if (error)
            *error = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

} // namespace hb
