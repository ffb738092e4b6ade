#pragma once

#include "platform/render/texture.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hb {

// Textures by name: the generated ground textures, made on first request (needs a current GL
// context), and any texture code registers.
class TextureLibrary {
  public:
    std::shared_ptr<Texture> get(std::string_view name);
    void add(std::string name, std::shared_ptr<Texture> texture);

  private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

} // namespace hb
