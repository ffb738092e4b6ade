#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hb {

// RGBA8 pixels, rows top-down (as an image file stores them).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Pixel at (x, y) counted from the top-left corner; out of range reads as zero.
    uint32_t at(int x, int y) const;
    uint8_t channel(int x, int y, int c) const;
};

// Reads the colour buffer of the framebuffer bound for reading (a GL context must be current).
PixelImage readFramebuffer(unsigned framebuffer, int width, int height);

// False with a reason when the file cannot be written.
bool writePng(const std::string& path, const PixelImage& image, std::string* error);

} // namespace hb
