/*
 * Turns JSON into scene objects in two passes. The first walks the document recursively, creating
 * objects and components, registering ids and opening a new id scope for each prefab instance,
 * while field values and shown flags are only queued. The second fills the queued fields once the
 * whole tree exists, so a field may name something that appears later in the file, and then
 * applies the flags. Loading hands back a scene that is not yet live, or drops it whole on
 * failure; instantiating adds to an existing scene, destroys what it made on failure, and wakes
 * the new subtree if the scene is live.
 */
#include "platform/engine/scene_loader.hpp"

#include "platform/engine/launch_trace.hpp"

#include <deque>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/engine/json_file.hpp"
#include "platform/engine/text_clip.hpp"
#include "platform/engine/transform.hpp"

namespace hb {

using nlohmann::json;

// Accepts 1 to 128 letters, digits, '_' or '-'. Since '.', '/' and '\' are refused, a name joined
// to a directory stays a plain file name inside it; prefab() relies on this before it builds a
// path.
bool isValidSceneName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    // The unsigned type matters: std::isalnum is undefined for negative values, which a plain char
    // may hold for bytes above 127.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    return true;
}

namespace {

// Not derived from std::exception, so a fault thrown deep in the tree passes the catch in each
// enclosing build() untouched and keeps the innermost path. Code that calls build() must catch it
// separately.
struct LoadFault {
    std::string message;
};

// Paths hold the file's own keys and reasons may quote its values: both are clipped.
[[noreturn]] void fault(const std::string& file, const std::string& path, const std::string& what) {
    throw LoadFault{file + ": " + (path.empty() ? "/" : clipEcho(path)) + ": " + clipEcho(what, 2 * kEchoLimit)};
}

// Ids inside a prefab instance live under the instance's prefix.
struct Scope {
    // Already holds the prefixes of the outer scopes, joined by '/'; empty for the top scope,
    // whose ids are used as written. With prefix "yard/crane1", key("hook") gives
    // "yard/crane1/hook".
    std::string prefix;
    const Scope* outer = nullptr;
    std::string key(const std::string& id) const { return prefix.empty() ? id : prefix + "/" + id; }
};

// Looks a name up from the innermost scope outwards, so the nearest match wins. From scope
// "yard/crane1" inside "yard", the name "hook" is tried as "yard/crane1/hook", then "yard/hook",
// then "hook"; null if none is registered.
class ScopedResolver final : public RefResolver {
  public:
    ScopedResolver(const Scene& s, const Scope* sc) : scene_(s), scope_(sc) {}
    Object* resolve(const std::string& name) const override {
        for (const Scope* s = scope_; s; s = s->outer)
            if (Object* o = scene_.findById(s->key(name))) return o;
        return nullptr;
    }

  private:
    const Scene& scene_;
    const Scope* scope_;
};

// Field values waiting for the second pass, with the file and path to blame if one is refused. The
// values are copied, so the source document need not outlive the build; scope points into
// Impl::scopes, whose elements must stay put until the queue is emptied.
struct PendingFields {
    Ref<Component> component;
    json fields;
    std::string file;
    std::string path;
    const Scope* scope;
};

// The keys build() lets through; another key is a fault, so a misspelling is reported rather than
// ignored. A new key has to be added here as well as handled in buildChecked or applyHeader.
const std::vector<std::string> kObjectKeys = {"id",       "name",       "tag",      "layer",
                                              "active",   "position",   "rotation", "scale",
                                              "components", "children", "prefab",   "override"};
constexpr int kMaxPrefabNesting = 8;

} // namespace

// The prefab cache and the scopes are kept between loads. The build count restarts with each load
// or instantiate, and the two queues must be empty again when one ends, whether it succeeded or
// failed.
struct SceneLoader::Impl {
    std::filesystem::path assetDir;
    std::unordered_map<std::string, json> prefabCache;
    // A deque because push_back leaves references to existing elements valid: outer links, queued
    // fields and the recursion all hold pointers to earlier scopes while new ones are added.
    std::deque<Scope> scopes;
    std::vector<PendingFields> pending;
    std::vector<std::pair<Ref<GameObject>, bool>> shownFlags;
    std::vector<Ref<GameObject>> created; // to take back a failed instantiate
    size_t built = 0;                      // objects and components made by this load

    // Prefabs multiply: a few small files can describe more objects than memory holds.
    void countBuilt(const std::string& file, const std::string& path) {
        // Counts before comparing, so exactly kMaxObjectsPerLoad items are allowed and the next
        // one fails. An object that names a prefab is not counted itself; the objects built from
        // the prefab are.
        if (++built > kMaxObjectsPerLoad)
            fault(file, path, "too many objects (limit " + std::to_string(kMaxObjectsPerLoad) + ")");
    }

    // Returns the parsed prefab, reading its file on first use and from then on answering from
    // memory, so later edits to the file go unseen by this loader. A failed read is not cached and
    // is tried again next time.
    const json& prefab(const std::string& name, const std::string& file, const std::string& path) {
        if (!isValidSceneName(name))
            fault(file, path, "bad prefab name '" + clipEcho(name) + "': use letters, digits, '_' and '-' only");
        auto it = prefabCache.find(name);
        if (it != prefabCache.end()) return it->second;
        json doc;
        std::string err;
        if (!readJsonFile(assetDir / "prefabs" / (name + ".json"), doc, err)) throw LoadFault{err};
        // The reference stays valid while nested prefabs add more entries, because unordered_map
        // does not move its elements on rehash. buildChecked depends on that as it recurses.
        return prefabCache.emplace(name, std::move(doc)).first->second;
    }

    static std::string str(const json& j, const char* key, const std::string& file,
                           const std::string& path) {
        const json& v = j.at(key);
        if (!v.is_string()) fault(file, path + "/" + key, "expected a string, got " + jsonTypeName(v));
        return v.get<std::string>();
    }

    static glm::vec3 vec3(const json& j, const char* key, const std::string& file,
                          const std::string& path) {
        const json& v = j.at(key);
        if (!v.is_array() || v.size() != 3)
            fault(file, path + "/" + key, "expected an array of 3 numbers, got " + jsonTypeName(v));
        glm::vec3 out;
        for (int i = 0; i < 3; ++i) {
            if (!v[i].is_number())
                fault(file, path + "/" + key + "/" + std::to_string(i), "expected a number, got " + jsonTypeName(v[i]));
            try {
                out[i] = fields::floatFromJson(v[i]);
            } catch (const FieldError& e) {
                fault(file, path + "/" + key + "/" + std::to_string(i), e.what());
            }
        }
        return out;
    }

    void registerId(Scene& scene, const Scope* scope, const std::string& id, Object* o,
                    const std::string& file, const std::string& path) {
        // Uniqueness is judged on the scoped key, so two instances of one prefab may both contain
        // "hook", while two in the same scope are a fault.
        const std::string k = scope->key(id);
        if (scene.findById(k)) fault(file, path, "the id '" + clipEcho(id) + "' is used twice");
        scene.registerId(k, o);
    }

    // Name, tag, layer, shown flag and pose: shared by objects and prefab instances.
    void applyHeader(GameObject& g, const json& j, const std::string& file, const std::string& path) {
        // Absent keys leave the object as it is. For a prefab instance this runs after the prefab
        // root's own header, so the instance replaces just the values it states.
        if (j.contains("name")) g.setName(str(j, "name", file, path));
        if (j.contains("tag")) g.setTag(str(j, "tag", file, path));
        if (j.contains("layer")) {
            const json& l = j["layer"];
            // A number with a fraction part, such as 5.0, is refused too. Unsigned values beyond
            // the int64_t range turn negative in the conversion and fail the lower bound.
            if (!l.is_number_integer() || l.get<int64_t>() < 0 || l.get<int64_t>() > 31)
                fault(file, path + "/layer", "expected an integer from 0 to 31");
            g.setLayer(l.get<int>());
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean())
                fault(file, path + "/active", "expected a boolean, got " + jsonTypeName(j["active"]));
            // Queued rather than set. An instance's flag lands behind its prefab root's flag for
            // the same object, so the instance's value is applied last and wins.
            shownFlags.emplace_back(&g, j["active"].get<bool>());
        }
        Transform& t = g.transform();
        if (j.contains("position")) t.setLocalPosition(vec3(j, "position", file, path));
        if (j.contains("rotation")) t.setLocalEulerAngles(vec3(j, "rotation", file, path));
        if (j.contains("scale")) t.setLocalScale(vec3(j, "scale", file, path));
    }

    void addComponents(Scene& scene, GameObject& g, const json& list, const std::string& file,
                       const std::string& path, const Scope* scope) {
        if (!list.is_array()) fault(file, path, "expected an array of components, got " + jsonTypeName(list));
        for (size_t i = 0; i < list.size(); ++i) {
            const json& cj = list[i];
            const std::string cpath = path + "/" + std::to_string(i);
            if (!cj.is_object()) fault(file, cpath, "expected a component object, got " + jsonTypeName(cj));
            if (!cj.contains("type")) fault(file, cpath, "a component needs a \"type\"");
            const std::string typeName = str(cj, "type", file, cpath);
            const TypeInfo* type = TypeRegistry::instance().find(typeName);
            if (!type) fault(file, cpath + "/type", "unknown component '" + clipEcho(typeName) + "'");
            countBuilt(file, cpath);
            if (!type->create) fault(file, cpath + "/type", "'" + typeName + "' cannot be created on its own");
            // The component is attached at once, in list order, so that ids can refer to it; its
            // field values follow in fillFields. List order also matters to applyOverrides, which
            // takes an object's first component.
            Component* c = g.attach(type->create(), *type);
            json fields = json::object();
            for (auto it = cj.begin(); it != cj.end(); ++it) {
                const std::string& k = it.key();
                if (k == "type") continue;
                if (k == "id") {
                    registerId(scene, scope, str(cj, "id", file, cpath), c, file, cpath + "/id");
                    c->id_ = scope->key(cj["id"].get<std::string>());
                } else if (k == "enabled") {
                    if (!it->is_boolean())
                        fault(file, cpath + "/enabled", "expected a boolean, got " + jsonTypeName(*it));
                    // Set on the member directly, so nothing reacts while the component's fields
                    // are still unfilled.
                    c->enabled_ = it->get<bool>();
                } else {
                    fields[k] = *it;
                }
            }
            pending.push_back({Ref<Component>(c), std::move(fields), file, cpath, scope});
        }
    }

    GameObject* build(Scene& scene, const json& j, GameObject* parent, const std::string& file,
                      const std::string& path, const Scope* scope, int nesting) {
        if (!j.is_object()) fault(file, path, "expected an object, got " + jsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
                fault(file, path + "/" + it.key(), "unknown key '" + clipEcho(it.key()) + "'");
        try {
            return buildChecked(scene, j, parent, file, path, scope, nesting);
        } catch (const std::exception& e) {
            // The JSON library's own errors (a type or range it refuses) and any other
            // failure say where they happened, like the loader's own faults.
            fault(file, path, e.what());
        }
    }

    GameObject* buildChecked(Scene& scene, const json& j, GameObject* parent, const std::string& file,
                             const std::string& path, const Scope* scope, int nesting) {
        GameObject* g = nullptr;
        if (j.contains("prefab")) {
            // Only stepping into a prefab raises nesting; children keep their parent's value.
            // Levels 0 to 7 may open a prefab and level 8 fails, which ends the recursion of a
            // prefab that contains itself.
            if (nesting >= kMaxPrefabNesting)
                fault(file, path + "/prefab", "prefabs nest too deep (does a prefab contain itself?)");
            const std::string name = str(j, "prefab", file, path);
            const json& pj = prefab(name, file, path + "/prefab");
            // An instance with an id takes its scoped id as prefix, for example "yard/crane1".
            // Without one it gets the prefab name and the scene's next number, such as "crate@1",
            // so unnamed instances do not share ids.
            std::string prefix =
                j.contains("id") ? scope->key(str(j, "id", file, path))
                                 : name + "@" + std::to_string(scene.nextPrefabInstance());
            scopes.push_back({prefix, scope});
            const Scope* inner = &scopes.back();
            const std::string pfile = (assetDir / "prefabs" / (name + ".json")).string();
            // The path restarts at the root because faults inside the prefab are reported against
            // the prefab's own file.
            g = build(scene, pj, parent, pfile, "", inner, nesting + 1);
            // Must follow the build of the prefab, whose ids it looks up, and whose queued fields
            // it has to come after. It runs before the instance's own components and children are
            // added, so those are not candidates.
            if (j.contains("override")) applyOverrides(scene, *g, j["override"], file, path + "/override", inner);
        } else {
            countBuilt(file, path);
            g = scene.createObject("GameObject", parent);
            created.emplace_back(g);
        }
        // The instance's id belongs to the outer scope. If the prefab root has an id of its own,
        // the object is registered under both, say "crane1" and "crane1/body", and id_ keeps the
        // inner one set first.
        if (j.contains("id")) registerId(scene, scope, str(j, "id", file, path), g, file, path + "/id");
        if (j.contains("id") && g->id_.empty()) g->id_ = scope->key(j["id"].get<std::string>());
        if (!j.contains("prefab") && !j.contains("name") && j.contains("id")) g->setName(j["id"].get<std::string>());
        applyHeader(*g, j, file, path);
        // Components and children written beside "prefab" are added to the prefab's root but use
        // the outer scope, as their ids belong to the file that places the instance.
        if (j.contains("components")) addComponents(scene, *g, j["components"], file, path + "/components", scope);
        if (j.contains("children")) {
            const json& kids = j["children"];
            if (!kids.is_array()) fault(file, path + "/children", "expected an array, got " + jsonTypeName(kids));
            for (size_t i = 0; i < kids.size(); ++i)
                build(scene, kids[i], g, file, path + "/children/" + std::to_string(i), scope, nesting);
        }
        return g;
    }

    void applyOverrides(Scene& scene, GameObject& root, const json& o, const std::string& file,
                        const std::string& path, const Scope* inner) {
        if (!o.is_object()) fault(file, path, "expected an object, got " + jsonTypeName(o));
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string p = path + "/" + it.key();
            // A key is tried as a component id, then as an object id, meaning that object's first
            // component, and last as a component type on the prefab root. An object without
            // components falls through to the type lookup.
            Component* target = dynamic_cast<Component*>(scene.findById(inner->key(it.key())));
            if (!target) {
                if (auto* go = dynamic_cast<GameObject*>(scene.findById(inner->key(it.key()))))
                    target = go->components().empty() ? nullptr : go->components().front().get();
            }
            if (!target) target = root.getComponent(it.key());
            if (!target) fault(file, p, "no component '" + clipEcho(it.key()) + "' in this prefab");
            if (!it->is_object()) fault(file, p, "expected an object of fields, got " + jsonTypeName(*it));
            // Queued behind the prefab's own fields for the same component, so the override is
            // written later and wins. Names in its values are resolved from inside the prefab
            // first, then outwards.
            pending.push_back({Ref<Component>(target), *it, file, p, inner});
        }
    }

    // Runs after the whole tree is built, in queue order. A component destroyed in the meantime is
    // skipped. On a fault the queue is left filled, and the caller must clear it.
    void fillFields(Scene& scene) {
        for (auto& pf : pending) {
            Component* c = pf.component.get();
            if (!c) continue;
            ScopedResolver resolver(scene, pf.scope);
            for (auto it = pf.fields.begin(); it != pf.fields.end(); ++it) {
                const FieldAccess* f = c->type()->field(it.key());
                if (!f) fault(pf.file, pf.path + "/" + it.key(), c->type()->name + " has no field '" + clipEcho(it.key()) + "'");
                try {
                    f->fromJson(*c, *it, resolver);
                } catch (const FieldError& e) {
                    fault(pf.file, pf.path + "/" + it.key(), e.what());
                } catch (const nlohmann::json::exception& e) {
                    fault(pf.file, pf.path + "/" + it.key(), std::string("bad value (") + e.what() + ")");
                } catch (const std::exception& e) {
                    fault(pf.file, pf.path + "/" + it.key(), e.what());
                }
            }
        }
        pending.clear();
    }

    void applyShownFlags() {
        // Sets the bare flag without telling the hierarchy, so callers must run refreshHierarchy
        // afterwards.
        for (auto& [g, shown] : shownFlags)
            if (g) g->activeSelf_ = shown;
        shownFlags.clear();
    }
};

SceneLoader::SceneLoader(std::filesystem::path assetDir) : impl_(std::make_unique<Impl>()) {
    impl_->assetDir = std::move(assetDir);
}
SceneLoader::~SceneLoader() = default;

std::unique_ptr<Scene> SceneLoader::load(const std::filesystem::path& file, const std::string& name,
                                         std::string& error) {
    json doc;
    {
        // The inner block ends the phase object before building starts, so it covers reading and
        // parsing alone.
        LaunchPhase phase("scene json");
        if (!readJsonFile(file, doc, error)) return nullptr;
    }
    return loadJson(doc, file.string(), name, error);
}

std::unique_ptr<Scene> SceneLoader::loadJson(const json& doc, const std::string& label,
                                             const std::string& name, std::string& error) {
    auto scene = std::make_unique<Scene>(name);
    impl_->built = 0;
    bool failed = true;
    try {
        if (!doc.is_object()) fault(label, "", "expected an object with \"objects\", got " + jsonTypeName(doc));
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") fault(label, "/" + it.key(), "unknown key '" + clipEcho(it.key()) + "'");
        impl_->scopes.push_back({"", nullptr});
        const Scope* top = &impl_->scopes.back();
        // A document without "objects" is valid and gives an empty scene.
        if (doc.contains("objects")) {
            const json& objs = doc["objects"];
            if (!objs.is_array()) fault(label, "/objects", "expected an array, got " + jsonTypeName(objs));
            for (size_t i = 0; i < objs.size(); ++i)
                impl_->build(*scene, objs[i], nullptr, label, "/objects/" + std::to_string(i), top, 0);
        }
        impl_->fillFields(*scene);
        impl_->applyShownFlags();
        // Walks a copy of the root list, so a change to the list during a refresh cannot upset the
        // loop.
        for (GameObject* r : std::vector<GameObject*>(scene->roots())) r->refreshHierarchy();
        failed = false;
    } catch (const LoadFault& f) {
        error = f.message;
    } catch (const std::exception& e) {
        error = label + ": /: " + clipEcho(e.what(), 2 * kEchoLimit);
    }
    if (failed) {
        impl_->pending.clear(); // they point into the scene thrown away here
        impl_->shownFlags.clear();
        return nullptr;
    }
    return scene;
}

// Builds a one-key object naming the prefab, so the name check, nesting limit and instance
// numbering work as they do for a scene file. Returns null with error set on failure.
GameObject* SceneLoader::instantiate(Scene& scene, const std::string& prefab, GameObject* parent,
                                     std::string& error) {
    GameObject* root = nullptr;
    impl_->created.clear();
    impl_->built = 0;
    bool failed = true;
    try {
        impl_->scopes.push_back({"", nullptr});
        const Scope* top = &impl_->scopes.back();
        json inst = {{"prefab", prefab}};
        root = impl_->build(scene, inst, parent, "instantiate", "", top, 0);
        impl_->fillFields(scene);
        impl_->applyShownFlags();
        root->refreshHierarchy();
        failed = false;
    } catch (const LoadFault& f) {
        error = f.message;
    } catch (const std::exception& e) {
        error = "instantiate: /: " + clipEcho(e.what(), 2 * kEchoLimit);
    }
    if (failed) {
        impl_->pending.clear();
        impl_->shownFlags.clear();
        // Newest first, so children go before the parents they were built under. Objects already
        // gone leave an empty Ref and are passed over.
        for (auto it = impl_->created.rbegin(); it != impl_->created.rend(); ++it)
            if (*it) (*it)->destroy();
        impl_->created.clear();
        return nullptr;
    }
    // Bring the new subtree to life in scene order.
    std::vector<Ref<GameObject>> subtree;
    // Depth first with an explicit stack; children are pushed in reverse so the first is popped
    // first. For A with children B and C, and D under B, the order is A, B, D, C. The list is
    // complete before any component wakes, since waking may change the tree.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.emplace_back(g);
        const auto& kids = g->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (auto& r : subtree) {
        // Checked anew for each object, because waking an earlier one may have destroyed or hidden
        // it. In a scene that is not live nothing is woken here; goLive does that later.
        if (!r || !r->activeInHierarchy() || !scene.live()) continue;
        // Collected as Refs first, since runAwake may add or remove components on this object.
        // Each Ref is tested again before refreshActive in case the component destroyed itself
        // while waking.
        std::vector<Ref<Component>> comps;
        for (auto& c : r->components()) comps.emplace_back(c.get());
        for (auto& c : comps) {
            if (c) c->runAwake();
            if (c) c->refreshActive();
        }
    }
    return root;
}

} // namespace hb
