#pragma once
// Scene-file fields of the render components: materials and textures by name, primitives,
// clear modes, text anchors and light types by their names. An unknown name is a
// configuration fault, so the scene fails to load with a clear message.
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"
#include "platform/render/font.hpp"
#include "platform/render/material.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/render_camera.hpp"

#include <memory>
#include <string>

namespace hb {

enum class LightType { Directional, Point };

namespace renderfields {
std::shared_ptr<Material> materialNamed(const std::string& name);
std::shared_ptr<Texture> textureNamed(const std::string& name);
PrimitiveType primitiveNamed(const std::string& name);
ClearFlags clearFlagsNamed(const std::string& name);
TextAnchor anchorNamed(const std::string& name);
LightType lightTypeNamed(const std::string& name);
std::string nameOf(PrimitiveType v);
std::string nameOf(ClearFlags v);
std::string nameOf(TextAnchor v);
std::string nameOf(LightType v);
} // namespace renderfields

template <> struct FieldTraits<std::shared_ptr<Material>> {
    static const char* name() { return "material"; }
    static void fromJson(std::shared_ptr<Material>& v, const nlohmann::json& j, const RefResolver&);
    static void fromText(std::shared_ptr<Material>& v, const std::string& t, const RefResolver&) {
        v = t.empty() || t == "null" ? nullptr : renderfields::materialNamed(t);
    }
    static std::string toText(const std::shared_ptr<Material>& v) { return v ? v->name() : "null"; }
};

template <> struct FieldTraits<std::shared_ptr<Texture>> {
    static const char* name() { return "texture"; }
    static void fromJson(std::shared_ptr<Texture>& v, const nlohmann::json& j, const RefResolver&);
    static void fromText(std::shared_ptr<Texture>& v, const std::string& t, const RefResolver&) {
        v = t.empty() || t == "null" ? nullptr : renderfields::textureNamed(t);
    }
    static std::string toText(const std::shared_ptr<Texture>& v) { return v ? v->name() : "null"; }
};

// Enumerations written by name in scene files and on the console.
template <class E, E (*Parse)(const std::string&)> struct NamedEnumTraits {
    static const char* name() { return "name"; }
    static void fromJson(E& v, const nlohmann::json& j, const RefResolver&) {
        v = Parse(fields::stringFromJson(j));
    }
    static void fromText(E& v, const std::string& t, const RefResolver&) { v = Parse(t); }
    static std::string toText(E v) { return renderfields::nameOf(v); }
};
template <>
struct FieldTraits<PrimitiveType> : NamedEnumTraits<PrimitiveType, renderfields::primitiveNamed> {};
template <>
struct FieldTraits<ClearFlags> : NamedEnumTraits<ClearFlags, renderfields::clearFlagsNamed> {};
template <>
struct FieldTraits<TextAnchor> : NamedEnumTraits<TextAnchor, renderfields::anchorNamed> {};
template <>
struct FieldTraits<LightType> : NamedEnumTraits<LightType, renderfields::lightTypeNamed> {};

} // namespace hb
