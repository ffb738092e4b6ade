/*
 * Turns JSON text into shared materials and keeps them by name. Loading runs in two phases: the
 * whole document is first parsed into new Material objects, with the parse helpers throwing a
 * ParseError at the first fault, and the results go into the library through add() after
 * everything has parsed. The map answers lookups, while a separate list of names remembers the
 * order of first insertion, and add() keeps the two in step. Replacing a material writes into the
 * existing object, so its shared pointers stay valid.
 */
#include "platform/render/material_library.hpp"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hb {

namespace {

using json = nlohmann::ordered_json;

// Thrown by the parse helpers and caught in loadJson, which puts the source name in front. The
// path grows on the way down, for example "$.Asphalt.colors._EmissionColor".
struct ParseError {
    std::string path;
    std::string what;
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
glm::vec4 parseColor(const json& value, const std::string& path) {
    // Alpha stays 1 when the array has three numbers. Components are stored as given, without
    // clamping to 0..1.
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        glm::vec4 c(1.0f);
        for (size_t i = 0; i < value.size(); ++i) {
            // The type is tested before get(), because a type error from the JSON library is not a
            // ParseError and would pass through the catch in loadJson.
            if (!value[i].is_number())
                throw ParseError{path, "colour components must be numbers"};
            c[static_cast<int>(i)] = value[i].get<float>();
        }
        return c;
    }
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        // The digits are checked up front so that std::stoi cannot throw below. Anything else
        // falls through to the error at the end.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            glm::vec4 c(1.0f);
            // Takes two hex digits at a time from index 1. "#202020" gives 32 / 255, about 0.125,
            // for red, green and blue, and alpha keeps its 1; nine characters add a fourth pair
            // that overwrites alpha.
            for (size_t i = 1, k = 0; i + 1 < s.size(); i += 2, ++k)
                c[static_cast<int>(k)] =
                    static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
            return c;
        }
    }
    throw ParseError{path, "expected a colour: [r, g, b(, a)] or \"#rrggbb(aa)\""};
}

float parseFloat(const json& value, const std::string& path) {
    if (!value.is_number())
        throw ParseError{path, "expected a number"};
    return value.get<float>();
}

std::shared_ptr<Texture> parseTexture(const json& value, const std::string& path,
                                      const TextureResolver& textures) {
    if (!value.is_string())
        throw ParseError{path, "expected a texture name"};
    // An empty resolver would throw when called, so it is treated like one that does not know the
    // name.
    auto texture = textures ? textures(value.get<std::string>()) : nullptr;
    if (!texture)
        throw ParseError{path, fmt::format("unknown texture \"{}\"", value.get<std::string>())};
    return texture;
}

std::shared_ptr<Material> parseMaterial(const std::string& name, const json& m,
                                        const std::string& path, const TextureResolver& textures) {
    if (!m.is_object())
        throw ParseError{path, "a material must be an object"};
    // The shader is looked up before the other settings because the Material takes it at
    // construction and has no setter for it. Without a "shader" entry the material is Lit.
    ShaderKind kind = ShaderKind::Lit;
    if (m.contains("shader")) {
        const json& s = m["shader"];
        auto parsed = s.is_string() ? shaderKindFromName(s.get<std::string>()) : std::nullopt;
        if (!parsed)
            throw ParseError{path + ".shader", "unknown shader (lit, unlit, mirror, sky or text)"};
        kind = *parsed;
    }
    auto material = std::make_shared<Material>(name, kind);
    // Settings are applied in file order, which ordered_json preserves. If "color" and a "_Color"
    // inside "colors" are both given, the later one wins.
    for (const auto& [key, value] : m.items()) {
        const std::string at = path + "." + key;
        if (key == "shader")
            continue;
        if (key == "color")
            material->setColor(parseColor(value, at));
        else if (key == "texture")
            material->setMainTexture(parseTexture(value, at, textures));
        else if (key == "tiling" || key == "offset") {
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
                !value[1].is_number())
                throw ParseError{at, "expected [x, y]"};
            // Tiling and offset share one vector, so the current value is read and just one half
            // replaced. Tiling [2, 2] and offset [0.5, 0] end as (2, 2, 0.5, 0) whichever comes
            // first.
            glm::vec4 st = material->mainTextureST();
            glm::vec2 v(value[0].get<float>(), value[1].get<float>());
            if (key == "tiling")
                st.x = v.x, st.y = v.y;
            else
                st.z = v.x, st.w = v.y;
            material->setColor("_MainTex_ST", st);
        } else if (key == "colors" || key == "floats" || key == "textures") {
            // The three groups differ only in how a value is parsed and which setter takes it.
            // Property names are not checked, so a misspelt one is stored without an error.
            if (!value.is_object())
                throw ParseError{at, "expected an object of named properties"};
            for (const auto& [prop, v] : value.items()) {
                const std::string propAt = at + "." + prop;
                if (key == "colors")
                    material->setColor(prop, parseColor(v, propAt));
                else if (key == "floats")
                    material->setFloat(prop, parseFloat(v, propAt));
                else
                    material->setTexture(prop, parseTexture(v, propAt, textures));
            }
        } else
            throw ParseError{at, "unknown material setting"};
    }
    return material;
}

} // namespace

// Reads the whole file and hands it to loadJson with the path as the source name, so that messages
// start with the file. A null error pointer drops the message but not the false result.
bool MaterialLibrary::loadFile(const std::string& path, const TextureResolver& textures,
                               std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error)
            *error = fmt::format("{}: cannot open the file", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadJson(text.str(), path, textures, error);
}

bool MaterialLibrary::loadJson(std::string_view text, std::string_view sourceName,
                               const TextureResolver& textures, std::string* error) {
    // The last argument turns off parser exceptions; bad syntax then shows up as a discarded
    // value.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        if (error)
            *error = fmt::format("{}: $: not valid JSON", sourceName);
        return false;
    }
    std::vector<std::shared_ptr<Material>> parsed;
    try {
        if (!doc.is_object())
            throw ParseError{"$", "expected an object of materials by name"};
        for (const auto& [name, m] : doc.items())
            parsed.push_back(parseMaterial(name, m, "$." + name, textures));
    } catch (const ParseError& e) {
        if (error)
            *error = fmt::format("{}: {}: {}", sourceName, e.path, e.what);
        return false;
    }
    // Reached only when every material parsed, which is what leaves the library unchanged after a
    // fault.
    for (auto& m : parsed)
        add(std::move(m));
    return true;
}

std::shared_ptr<Material> MaterialLibrary::get(std::string_view name) const {
    auto it = materials_.find(name);
    return it != materials_.end() ? it->second : nullptr;
}

// A null material is ignored. Replacing a known name leaves its place in the order as it was.
void MaterialLibrary::add(std::shared_ptr<Material> material) {
    if (!material)
        return;
    auto it = materials_.find(material->name());
    if (it != materials_.end()) {
        *it->second = *material; // keep the object, so holders see the new values
        return;
    }
    // The name is recorded before the pointer is moved into the map, since the local pointer may
    // be empty afterwards.
    order_.push_back(material->name());
    materials_.emplace(material->name(), std::move(material));
}

std::vector<std::string> MaterialLibrary::names() const {
    return order_;
}

std::vector<std::string> MaterialLibrary::skyNames() const {
    std::vector<std::string> skies;
    // The lookup is dereferenced without a test: add() is the one place that fills either
    // container, and it puts a name in both.
    for (const auto& name : order_)
        if (materials_.find(name)->second->shader() == ShaderKind::Sky)
            skies.push_back(name);
    return skies;
}

} // namespace hb
