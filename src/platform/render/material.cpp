/*
 * Stores a material's colours, floats and textures by property name and answers whether two
 * materials look alike. The setters drop the cached lookKey_ when a change affects the look, and
 * lookKey() computes it again on the next request. "_Color" is left out of both the key and
 * sameLookExceptColor(), so materials that differ in that colour alone still match.
 */
#include "platform/render/material.hpp"

#include <cstring>
#include <functional>

namespace hb {

std::optional<ShaderKind> shaderKindFromName(std::string_view name) {
    if (name == "lit")
        return ShaderKind::Lit;
    if (name == "unlit")
        return ShaderKind::Unlit;
    if (name == "mirror")
        return ShaderKind::Mirror;
    if (name == "sky")
        return ShaderKind::Sky;
    if (name == "text")
        return ShaderKind::Text;
    return std::nullopt;
}

std::string_view shaderKindName(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::Lit:
        return "lit";
    case ShaderKind::Unlit:
        return "unlit";
    case ShaderKind::Mirror:
        return "mirror";
    case ShaderKind::Sky:
        return "sky";
    case ShaderKind::Text:
        return "text";
    }
    // Reached only by a value outside the enumerators, which then reads as lit.
    return "lit";
}

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {
    colors_["_Color"] = glm::vec4(1.0f);
    switch (shader) {
    case ShaderKind::Lit:
    case ShaderKind::Unlit:
    case ShaderKind::Text:
        // A null entry makes hasTexture() true and lists the name in textureProperties() before a
        // texture is set.
        textures_["_MainTex"] = nullptr;
        break;
    case ShaderKind::Mirror:
        textures_["_MainTex"] = nullptr;
        textures_["_ReflectionTex"] = nullptr;
        break;
    case ShaderKind::Sky:
        break;
    }
}

// Textures are shared with the original through their pointers, while later property changes
// affect only the copy.
std::shared_ptr<Material> Material::clone(std::string name) const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = std::move(name);
    return copy;
}

void Material::setColor(std::string_view property, const glm::vec4& value) {
    // "_Color" is not part of the key, so changing it can keep the cached value.
    if (property != "_Color")
        lookKey_ = 0;
    auto it = colors_.find(property);
    if (it != colors_.end())
        it->second = value;
    else
        colors_.emplace(std::string(property), value);
}

glm::vec4 Material::getColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : glm::vec4(1.0f);
}

bool Material::hasColor(std::string_view property) const {
    return colors_.find(property) != colors_.end();
}

void Material::setFloat(std::string_view property, float value) {
    lookKey_ = 0;
    auto it = floats_.find(property);
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(property), value);
}

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it != floats_.end() ? it->second : fallback;
}

bool Material::hasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    // One counter serves all materials, so each call leaves a stamp that no earlier call produced,
    // even when the same texture is set again.
    static uint64_t clock = 0; // materials are set on the main thread only
    texturesStamp_ = ++clock;
    lookKey_ = 0;
    auto it = textures_.find(property);
    if (it != textures_.end())
        it->second = std::move(texture);
    else
        textures_.emplace(std::string(property), std::move(texture));
}

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it != textures_.end() ? it->second : nullptr;
}

bool Material::hasTexture(std::string_view property) const {
    return textures_.find(property) != textures_.end();
}

std::vector<std::string> Material::textureProperties() const {
    std::vector<std::string> names;
    for (const auto& [name, texture] : textures_)
        names.push_back(name);
    return names;
}

glm::vec4 Material::mainTextureST() const {
    // Looks the entry up itself because getColor() would give (1, 1, 1, 1) when it is missing.
    auto it = colors_.find("_MainTex_ST");
    return it != colors_.end() ? it->second : glm::vec4(1, 1, 0, 0);
}

bool Material::transparent() const {
    if (shader_ == ShaderKind::Text)
        return true;
    if (shader_ == ShaderKind::Sky)
        return false;
    // A positive "_Cutoff" makes the material opaque whatever its alpha: alpha 0.5 with cutoff 0.5
    // gives false, and without a cutoff true.
    return getFloat("_Cutoff", 0.0f) <= 0.0f && color().a < 0.999f;
}

static void mix(uint64_t& h, uint64_t v) {
    // The result depends on the order of the calls, so the same values under swapped names give
    // different keys.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

static uint64_t bitsOf(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Hashes the shader kind, then each property name with its value. Textures count by address, so
// the key has meaning only within this run and does not notice new pixels in the same texture.
// Different looks can in principle share a key; sameLookExceptColor() compares the values
// themselves.
uint64_t Material::lookKey() const {
    if (lookKey_ != 0)
        return lookKey_;
    uint64_t h = static_cast<uint64_t>(shader_) + 1;
    for (const auto& [name, c] : colors_) {
        if (name == "_Color")
            continue;
        mix(h, std::hash<std::string>{}(name));
        for (int i = 0; i < 4; ++i)
            mix(h, bitsOf(c[i]));
    }
    for (const auto& [name, f] : floats_) {
        mix(h, std::hash<std::string>{}(name));
        mix(h, bitsOf(f));
    }
    for (const auto& [name, t] : textures_) {
        mix(h, std::hash<std::string>{}(name));
        mix(h, reinterpret_cast<uintptr_t>(t.get()));
    }
    // Zero marks a key not yet computed, so a hash that happens to be 0 is stored as 1.
    lookKey_ = h != 0 ? h : 1;
    return lookKey_;
}

bool Material::sameLookExceptColor(const Material& other) const {
    if (this == &other)
        return true;
    if (shader_ != other.shader_ || floats_ != other.floats_ || textures_ != other.textures_ ||
        colors_.size() != other.colors_.size())
        return false;
    // Walks both maps in step, which relies on equal sizes, checked above, and on the same key
    // order in both. The name "_Color" must still match; only its value is ignored.
    for (auto a = colors_.begin(), b = other.colors_.begin(); a != colors_.end(); ++a, ++b)
        if (a->first != b->first || (a->first != "_Color" && a->second != b->second))
            return false;
    return true;
}

} // namespace hb
