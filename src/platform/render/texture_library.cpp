/*
 * Looks textures up by name, generating and caching one on a miss. A name that generates nothing
 * gives null and is not cached, so the next request tries again.
 */
#include "platform/render/texture_library.hpp"

#include "platform/render/procedural_textures.hpp"

namespace hb {

std::shared_ptr<Texture> TextureLibrary::get(std::string_view name) {
    auto it = textures_.find(name);
    if (it != textures_.end())
        return it->second;
    auto image = generateTexture(name);
    if (!image)
        return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->setName(std::string(name));
    // Generated pixels are cheap to make again, so GL keeps the only copy.
    auto remake = [key = std::string(name)] {
        // The lambda owns its key, since the view given to get() may be gone by then.
        auto again = generateTexture(key);
        return again ? std::move(again->rgba) : std::vector<uint8_t>{};
    };
    texture->setPixels(image->width, image->height, std::move(image->rgba), Texture::Format::Rgba8,
                       true, true, std::move(remake));
    textures_.emplace(std::string(name), texture);
    return texture;
}

void TextureLibrary::add(std::string name, std::shared_ptr<Texture> texture) {
    if (texture)
        texture->setName(name);
    // Replaces an existing entry; a stored null makes get() return null without generating.
    textures_[std::move(name)] = std::move(texture);
}

} // namespace hb
