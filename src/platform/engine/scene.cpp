#include "platform/engine/scene.hpp"

#include <algorithm>
#include <atomic>

#include "platform/engine/assert.hpp"

namespace hb {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Free children before parents' memory goes, without lifecycle calls: a scene is
    // torn down by shutDown() first whenever it was live.
    deadComponents_.clear();
    deadObjects_.clear();
    for (auto& o : objects_) o->components_.clear();
    objects_.clear();
}

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* g = owned.get();
    g->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        g->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&g->transform_);
    } else {
        roots_.push_back(g);
    }
    g->refreshHierarchy();
    orderDirty_ = true;
    return g;
}

const std::vector<GameObject*>& Scene::objectsInOrder() {
    if (!orderDirty_) return order_;
    order_.clear();
    componentOrder_.clear();
    // A phase under way may still hold the old lists: those get new ones instead of a clear.
    for (auto& list : callLists_) {
        if (list && list.use_count() == 1)
            list->clear();
        else
            list = std::make_shared<std::vector<Component*>>();
    }
    std::vector<Component*>& fixedOrder = *callLists_[int(FrameCall::Fixed)];
    std::vector<Component*>& updateOrder = *callLists_[int(FrameCall::Update)];
    std::vector<Component*>& lateOrder = *callLists_[int(FrameCall::Late)];
    std::vector<Component*>& willRenderOrder = *callLists_[int(FrameCall::WillRender)];
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->destroyed_) continue;
        order_.push_back(g);
        for (auto& c : g->components_) {
            if (c->destroyed_) continue;
            c->sceneOrder_ = static_cast<int>(componentOrder_.size());
            componentOrder_.push_back(c.get());
            const TypeInfo* t = c->type();
            if (!t || t->hasFixedUpdate) fixedOrder.push_back(c.get());
            if (!t || t->hasUpdate) updateOrder.push_back(c.get());
            if (!t || t->hasLateUpdate) lateOrder.push_back(c.get());
            if (!t || t->hasWillRender) willRenderOrder.push_back(c.get());
        }
        const auto& kids = g->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    orderDirty_ = false;
    // One clock for every scene: a stamp kept from an earlier scene never matches a later
    // one, even one built at the same address.
    static std::atomic<uint64_t> clock{0};
    orderStamp_ = ++clock;
    return order_;
}

const std::vector<Component*>& Scene::componentsInOrder() {
    objectsInOrder();
    return componentOrder_;
}

const std::shared_ptr<std::vector<Component*>>& Scene::callList(FrameCall call) {
    objectsInOrder();
    return callLists_[static_cast<int>(call)];
}

Scene::Callees Scene::callees(FrameCall call) {
    const auto& all = callList(call);
    RunningCache& cache = running_[static_cast<int>(call)];
    if (!cache.list || cache.orderStamp != orderStamp_ || cache.activity != activity_) {
        auto running = std::make_shared<std::vector<uint32_t>>();
        const bool perFrame = call != FrameCall::WillRender;
        for (size_t i = 0; i < all->size(); ++i)
            if ((*all)[i]->runsFrameCall(perFrame))
                running->push_back(static_cast<uint32_t>(i));
        cache = {std::move(running), orderStamp_, activity_};
    }
    return {all, cache.list};
}

GameObject* Scene::findByName(std::string_view name) {
    for (GameObject* g : objectsInOrder())
        if (g->activeInHierarchy() && g->name() == name) return g;
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) {
    for (GameObject* g : objectsInOrder())
        if (g->activeInHierarchy() && g->tag() == tag) return g;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : objectsInOrder())
        if (g->activeInHierarchy() && g->tag() == tag) out.push_back(g);
    return out;
}

GameObject* Scene::findByPath(std::string_view path) {
    if (path.empty() || path[0] != '/') return nullptr;
    GameObject* cur = nullptr;
    size_t pos = 1;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(pos, end - pos);
        if (part.empty()) return nullptr;
        GameObject* next = nullptr;
        if (!cur) {
            for (GameObject* r : roots_)
                if (!r->destroyed_ && r->name() == part) { next = r; break; }
        } else {
            for (Transform* t : cur->transform_.children())
                if (!t->gameObject().destroyed_ && t->gameObject().name() == part) {
                    next = &t->gameObject();
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
        pos = end + 1;
    }
    return cur;
}

Object* Scene::findById(const std::string& id) const {
    auto it = ids_.find(id);
    if (it == ids_.end()) return nullptr;
    return ObjectTable::instance().get(it->second.handle());
}

Component* Scene::findComponentOfType(const TypeInfo& type) {
    for (GameObject* g : objectsInOrder())
        if (g->activeInHierarchy())
            if (Component* c = g->getComponent(type)) return c;
    return nullptr;
}

void Scene::goLive() {
    live_ = true;
    std::vector<Ref<GameObject>> objs(objectsInOrder().begin(), objectsInOrder().end());
    for (auto& r : objs) {
        GameObject* g = r.get();
        if (!g || !g->activeInHierarchy()) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : g->components_) comps.emplace_back(c.get());
        for (auto& c : comps) {
            if (c) c->runAwake();
            if (c) c->refreshActive();
        }
    }
}

void Scene::shutDown() {
    // No longer live before the first call: what an onDisable or onDestroy creates or
    // shows now gets no awake, so it needs no onDestroy when the memory goes.
    const bool wasLive = live_;
    live_ = false;
    if (wasLive) {
        tearingDown_ = true;
        std::vector<Ref<GameObject>> rs(roots_.begin(), roots_.end());
        for (auto& r : rs)
            if (r) r->destroy();
        tearingDown_ = false;
        roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](GameObject* g) { return g->destroyed_; }),
                     roots_.end());
        for (GameObject* r : roots_) HB_ASSERT(!r->transform().parent()); // made by a teardown call
        orderDirty_ = true;
    }
    collectGarbage();
}

void Scene::collectGarbage() {
    deadComponents_.clear();
    deadObjects_.clear();
}

void Scene::bury(std::unique_ptr<GameObject> g) {
    if (g) deadObjects_.push_back(std::move(g));
    orderDirty_ = true;
}

void Scene::bury(std::unique_ptr<Component> c) {
    if (c) deadComponents_.push_back(std::move(c));
    orderDirty_ = true;
}

std::unique_ptr<GameObject> Scene::takeObject(GameObject* g) {
    const size_t i = g->sceneSlot_;
    HB_ASSERT(i < objects_.size() && objects_[i].get() == g);
    if (i >= objects_.size() || objects_[i].get() != g) return nullptr;
    std::unique_ptr<GameObject> out = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneSlot_ = i;
    }
    objects_.pop_back();
    return out;
}

void Scene::removeRoot(GameObject* g) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), g), roots_.end());
    orderDirty_ = true;
}

void Scene::addRoot(GameObject* g) {
    if (std::find(roots_.begin(), roots_.end(), g) == roots_.end()) roots_.push_back(g);
    orderDirty_ = true;
}

} // namespace hb
