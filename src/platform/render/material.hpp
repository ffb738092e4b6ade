#pragma once

#include "platform/render/texture.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

enum class ShaderKind {
    Lit,    // sun, shadows, point lights, fog; _Color, _MainTex, _EmissionColor, _Cutoff
    Unlit,  // _Color x _MainTex, no lighting
    Mirror, // _ReflectionTex projected in screen space, tinted by _Color
    Sky,    // a gradient sky with sun and clouds; see the sky shader for its properties
    Text,   // glyph atlas coverage x _Color, blended
};

std::optional<ShaderKind> shaderKindFromName(std::string_view name);
std::string_view shaderKindName(ShaderKind kind);

// A shader plus named properties. Shared by every renderer that names it; a renderer that
// writes to its material gets its own copy first (see MeshRenderer).
class Material {
  public:
    Material(std::string name, ShaderKind shader);

    // A copy with its own properties (textures stay shared objects).
    std::shared_ptr<Material> clone(std::string name) const;

    const std::string& name() const { return name_; }
    ShaderKind shader() const { return shader_; }

    // The main colour, "_Color".
    glm::vec4 color() const { return getColor("_Color"); }
    void setColor(const glm::vec4& c) { setColor("_Color", c); }

    void setColor(std::string_view property, const glm::vec4& value);
    // Absent properties read as opaque white.
    glm::vec4 getColor(std::string_view property) const;
    bool hasColor(std::string_view property) const;

    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property, float fallback = 0.0f) const;
    bool hasFloat(std::string_view property) const;

    // The texture slots the shader samples are declared even while empty, so "has a texture
    // property X" is answerable before anything is assigned.
    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTexture(std::string_view property) const;
    bool hasTexture(std::string_view property) const;
    std::vector<std::string> textureProperties() const;

    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
    // Scale (xy) and offset (zw) of _MainTex; stored as the vector "_MainTex_ST".
    glm::vec4 mainTextureST() const;

    // Drawn after opaque geometry, blended, without depth writes.
    bool transparent() const;

    // Materials with the same look but for "_Color" can share one instanced draw call, each
    // instance bringing its own colour. The key is equal for those (and rarely for others).
    uint64_t lookKey() const;
    // Moves on with every setTexture on any material, so that a caller can tell whether this
    // one's textures were set since it last looked.
    uint64_t texturesStamp() const { return texturesStamp_; }
    bool sameLookExceptColor(const Material& other) const;

  private:
    std::string name_;
    ShaderKind shader_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    mutable uint64_t lookKey_ = 0; // 0: to be computed
    uint64_t texturesStamp_ = 0;
};

} // namespace hb
