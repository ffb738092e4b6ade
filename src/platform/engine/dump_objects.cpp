#include <nlohmann/json.hpp>

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"

namespace hb {

namespace {
// Built iteratively in spirit: scene depth is bounded by the loader's nesting limit.
nlohmann::json objectJson(const GameObject& g) {
    nlohmann::json j;
    j["name"] = g.name();
    if (!g.id().empty()) j["id"] = g.id();
    j["tag"] = g.tag();
    j["layer"] = g.layer();
    j["active"] = g.activeSelf();
    const glm::vec3 p = g.transform().position();
    j["position"] = {p.x, p.y, p.z};
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : g.components())
        if (!c->destroyed()) comps.push_back(c->type() ? c->type()->name : "?");
    j["components"] = comps;
    nlohmann::json kids = nlohmann::json::array();
    for (const Transform* t : g.transform().children())
        if (!t->gameObject().destroyed()) kids.push_back(objectJson(t->gameObject()));
    if (!kids.empty()) j["children"] = kids;
    return j;
}
} // namespace

std::string dumpObjectsJson(Engine& e) {
    nlohmann::json j;
    j["scene"] = e.activeSceneName();
    nlohmann::json roots = nlohmann::json::array();
    if (Scene* s = e.scene())
        for (GameObject* r : s->roots())
            if (!r->destroyed()) roots.push_back(objectJson(*r));
    j["objects"] = roots;
    // Names may come from typed text in any bytes: what is not UTF-8 prints as U+FFFD
    // instead of making the JSON library throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace hb
