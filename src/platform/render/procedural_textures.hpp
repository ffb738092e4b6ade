#pragma once

#include "platform/render/texture.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// Pixels of one generated texture (RGBA8, rows bottom-up, tiling seamlessly).
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The ground textures are made at start-up from noise, never shipped as images. Known names:
// asphalt, bay_lines, grass, concrete, stripes, noise (sky clouds), white. Unknown names give
// nothing.
std::optional<TextureImage> generateTexture(std::string_view name);
const std::vector<std::string>& proceduralTextureNames();

// Starts making every generated texture on worker threads. The next generateTexture of each
// name takes the made pixels (waiting for them if need be) instead of painting them again; a
// launch calls this before opening the window, which takes longer than the painting.
void prefetchGeneratedTextures();

} // namespace hb
