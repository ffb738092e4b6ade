#pragma once

#include "platform/render/material.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hb {

// Finds a texture by name (the generated ones); null when there is none.
using TextureResolver = std::function<std::shared_ptr<Texture>(std::string_view)>;

// The shared materials, by name. Renderers that name the same material see every change made
// to it; a per-renderer copy is made by the renderer itself.
//
// The file is one JSON object of materials by name:
//   "Asphalt": {"shader": "lit", "texture": "asphalt", "color": [1, 1, 1],
//               "tiling": [2, 2], "offset": [0, 0],
//               "floats": {"_WorldUV": 0.125}, "colors": {"_EmissionColor": "#202020"},
//               "textures": {"_ReflectionTex": "noise"}}
// Shaders: lit, unlit, mirror, sky, text. Lit floats: _Glossiness (0..1), _Cutoff (alpha
// test), _WorldUV (texture from world XZ, repeats per metre), _Cull (0: two-sided). Sky
// colours: _SkyTop, _SkyHorizon, _SkyGround, _SunColor, _CloudColor; floats _SunSize, _Clouds.
class MaterialLibrary {
  public:
    // Reads a JSON object of materials (see assets/materials.json). Materials already present
    // with the same name are replaced in place, so renderers holding them see the new values.
    // Returns false with "file: json-path: what is wrong" and keeps the library unchanged on
    // any fault.
    bool loadFile(const std::string& path, const TextureResolver& textures, std::string* error);
    bool loadJson(std::string_view text, std::string_view sourceName,
                  const TextureResolver& textures, std::string* error);

    // Null when no material has that name.
    std::shared_ptr<Material> get(std::string_view name) const;
    // Adds (or replaces) a material made in code.
    void add(std::shared_ptr<Material> material);
    std::vector<std::string> names() const;
    // The sky materials, in file order.
    std::vector<std::string> skyNames() const;

  private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::vector<std::string> order_;
};

} // namespace hb
