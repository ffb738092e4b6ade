#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/scene.hpp"

namespace hb {

bool isValidSceneName(const std::string& name);

// The most objects and components one load may build. The largest level holds a few
// thousand; prefabs that nest fan out, and a bad set of them would otherwise build
// until memory runs out.
constexpr size_t kMaxObjectsPerLoad = 200000;

// Builds a scene from its JSON file, off-line: nothing runs until the engine makes the
// scene live, and a file with any fault yields no scene at all, with one message of the
// form "file: json-path: what is wrong".
//
// File shape: {"objects": [object...]} where an object is
//   {"id", "name", "tag", "layer", "active", "position": [x,y,z], "rotation": [x,y,z]
//    (Euler degrees), "scale", "components": [{"type", "id", "enabled", fields...}],
//    "children": [object...], "prefab": "name", "override": {"<id or type>": {fields}}}
// A prefab (assets/prefabs/<name>.json) is one object; an instance may override its
// name, tag, layer, shown flag and pose, add components and children, and override
// fields. Ids inside a prefab are local to each instance.
class SceneLoader {
  public:
    explicit SceneLoader(std::filesystem::path assetDir);
    ~SceneLoader();

    std::unique_ptr<Scene> load(const std::filesystem::path& file, const std::string& name,
                                std::string& error);
    std::unique_ptr<Scene> loadJson(const nlohmann::json& doc, const std::string& label,
                                    const std::string& name, std::string& error);
    // Adds a prefab instance to a live scene (awake/onEnable run at once when shown).
    GameObject* instantiate(Scene& scene, const std::string& prefab, GameObject* parent,
                            std::string& error);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hb
