#include "platform/render/material.hpp"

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
    return "lit";
}

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {
    colors_["_Color"] = glm::vec4(1.0f);
    switch (shader) {
    case ShaderKind::Lit:
    case ShaderKind::Unlit:
    case ShaderKind::Text:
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

std::shared_ptr<Material> Material::clone(std::string name) const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = std::move(name);
    return copy;
}

void Material::setColor(std::string_view property, const glm::vec4& value) {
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
    auto it = colors_.find("_MainTex_ST");
    return it != colors_.end() ? it->second : glm::vec4(1, 1, 0, 0);
}

bool Material::transparent() const {
    if (shader_ == ShaderKind::Text)
        return true;
    if (shader_ == ShaderKind::Sky)
        return false;
    return getFloat("_Cutoff", 0.0f) <= 0.0f && color().a < 0.999f;
}

} // namespace hb
