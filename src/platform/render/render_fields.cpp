/*
 * Turns names in scene files and on the console into render values, and enum values back into
 * names. Each enum has one table of name and value pairs that serves both directions, so adding a
 * row extends parsing, naming and the error text together. Materials and textures have no table:
 * their names are looked up in the running engine's RenderSystem. In either case an unknown name
 * throws FieldError instead of yielding a default.
 */
#include "platform/render/render_fields.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/schema.hpp"
#include "platform/render/render_system.hpp"

#include <cctype>
#include <nlohmann/json.hpp>

namespace hb {

namespace renderfields {

namespace {
// Names match without regard to case ("Directional", "directional"), so scene writers need not
// remember which list is capitalised.
bool sameName(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both strings must end together, or a prefix would match: "box" against "boxes" stops at i =
    // 3 with 'e' still left in b, so it is refused.
    return i == a.size() && b[i] == '\0';
}

// Returns the value of the first matching row. The names passed on the way are gathered for the
// error, so by the time it throws the list is complete: "spot" as a light type gives "unknown
// light type 'spot' (Directional, Point)".
template <class E, size_t N>
E parseNamed(const std::string& text, const std::pair<const char*, E> (&names)[N],
             const char* what) {
    std::string known;
    for (const auto& [n, v] : names) {
        if (sameName(text, n))
            return v;
        known += (known.empty() ? "" : ", ") + std::string(n);
    }
    throw FieldError("unknown " + std::string(what) + " '" + text + "' (" + known + ")");
}
// The reverse lookup gives the table's own spelling, whatever case was read in. A value without a
// row comes out as "?", which parseNamed would refuse, so a new enumerator needs its row.
template <class E, size_t N> std::string nameIn(E v, const std::pair<const char*, E> (&names)[N]) {
    for (const auto& [n, value] : names)
        if (value == v)
            return n;
    return "?";
}

const std::pair<const char*, ClearFlags> kClear[] = {{"Skybox", ClearFlags::Skybox},
                                                     {"SolidColor", ClearFlags::SolidColor},
                                                     {"Depth", ClearFlags::Depth},
                                                     {"Nothing", ClearFlags::Nothing}};
const std::pair<const char*, TextAnchor> kAnchor[] = {{"UpperLeft", TextAnchor::UpperLeft},
                                                      {"UpperCenter", TextAnchor::UpperCenter},
                                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                                      {"LowerCenter", TextAnchor::LowerCenter}};
const std::pair<const char*, LightType> kLight[] = {{"Directional", LightType::Directional},
                                                    {"Point", LightType::Point}};
const std::pair<const char*, PrimitiveType> kPrimitive[] = {
    {"box", PrimitiveType::Box},
    {"cylinder", PrimitiveType::Cylinder},
    {"sphere", PrimitiveType::Sphere},
    {"capsule", PrimitiveType::Capsule},
    {"plane", PrimitiveType::Plane},
    {"quad", PrimitiveType::Quad},
    {"roundedBox", PrimitiveType::RoundedBox},
    {"cone", PrimitiveType::Cone}};
} // namespace

// Looking up a material can load the materials file, as RenderSystem does that on first request. A
// null result becomes an exception here, so callers can count on a non-null pointer.
std::shared_ptr<Material> materialNamed(const std::string& name) {
    auto m = engine().service<RenderSystem>().material(name);
    if (!m)
        throw FieldError("unknown material '" + name + "'");
    return m;
}

// Finds render textures already made under this name as well as generated ones.
std::shared_ptr<Texture> textureNamed(const std::string& name) {
    auto t = engine().service<RenderSystem>().texture(name);
    if (!t)
        throw FieldError("unknown texture '" + name + "'");
    return t;
}

PrimitiveType primitiveNamed(const std::string& name) {
    // "cube" is accepted as a second name for the box but kept out of the table, so errors don't
    // list it and nameOf writes "box".
    if (sameName(name, "cube"))
        return PrimitiveType::Box;
    return parseNamed(name, kPrimitive, "mesh");
}
ClearFlags clearFlagsNamed(const std::string& name) {
    return parseNamed(name, kClear, "clear mode");
}
TextAnchor anchorNamed(const std::string& name) {
    return parseNamed(name, kAnchor, "anchor");
}
LightType lightTypeNamed(const std::string& name) {
    return parseNamed(name, kLight, "light type");
}
std::string nameOf(PrimitiveType v) {
    return nameIn(v, kPrimitive);
}
std::string nameOf(ClearFlags v) {
    return nameIn(v, kClear);
}
std::string nameOf(TextAnchor v) {
    return nameIn(v, kAnchor);
}
std::string nameOf(LightType v) {
    return nameIn(v, kLight);
}

} // namespace renderfields

void FieldTraits<std::shared_ptr<Material>>::fromJson(std::shared_ptr<Material>& v,
                                                      const nlohmann::json& j, const RefResolver&) {
    // JSON null clears the field. A name that fails throws before the assignment, so v keeps its
    // old value.
    v = j.is_null() ? nullptr : renderfields::materialNamed(fields::stringFromJson(j));
}

void FieldTraits<std::shared_ptr<Texture>>::fromJson(std::shared_ptr<Texture>& v,
                                                     const nlohmann::json& j, const RefResolver&) {
    v = j.is_null() ? nullptr : renderfields::textureNamed(fields::stringFromJson(j));
}

} // namespace hb
