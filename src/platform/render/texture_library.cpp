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
    texture->setPixels(image->width, image->height, std::move(image->rgba));
    textures_.emplace(std::string(name), texture);
    return texture;
}

void TextureLibrary::add(std::string name, std::shared_ptr<Texture> texture) {
    if (texture)
        texture->setName(name);
    textures_[std::move(name)] = std::move(texture);
}

} // namespace hb
