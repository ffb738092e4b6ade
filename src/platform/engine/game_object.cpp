#include "platform/engine/game_object.hpp"

#include <algorithm>

#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"

namespace hb {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool shown) {
    if (activeSelf_ == shown || destroyed_) return;
    activeSelf_ = shown;
    refreshHierarchy();
}

void GameObject::refreshHierarchy() {
    const Transform* p = transform_.parent();
    const bool now = !destroyed_ && activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed && scene_->live()) {
        // Snapshot: a call may add or remove components.
        std::vector<Ref<Component>> comps;
        for (auto& c : components_) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            // A call flipped it back: that nested refresh made the calls.
            if (now != activeInHierarchy_) break;
            if (now) c->runAwake();
            else engine().routines().cancel(c); // a hidden object's routines end
            if (r) c->refreshActive();
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : transform_.children()) kids.emplace_back(&t->gameObject());
    for (auto& k : kids)
        if (k) k->refreshHierarchy();
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyed() && type.isInstance(*c)) return c.get();
    return nullptr;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    const TypeInfo* t = TypeRegistry::instance().find(std::string(typeName));
    return t ? getComponent(*t) : nullptr;
}

Component* GameObject::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    c->owner_ = this;
    c->type_ = &type;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    scene_->noteComponentAdded(*this);
    return raw;
}

Component* GameObject::addComponent(const TypeInfo& type) {
    if (!type.create || destroyed_) return nullptr;
    Component* c = attach(type.create(), type);
    if (scene_->live() && activeInHierarchy_) {
        c->runAwake();
        c->refreshActive();
    }
    return c;
}

void GameObject::sendMessage(std::string_view message, const Value& arg) {
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    const std::string name(message);
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->type()) continue;
        if (const HandlerInfo* h = c->type()->message(name)) {
            bool ok = true;
            Value v = detail::normalizeArg(h->arg, arg, ok);
            if (ok) guardedCall(*c, [&] { h->call(*c, v); });
            else logLine("message " + name + " to " + name_ + " has the wrong argument; ignored");
        }
    }
}

void GameObject::dropDestroyedChildren() {
    auto& kids = transform_.children_;
    kids.erase(std::remove_if(kids.begin(), kids.end(), [](Transform* t) { return t->owner_.destroyed_; }),
               kids.end());
}

void GameObject::destroy() {
    if (destroyed_) return;
    dying_ = true;
    // Children first, so that no child outlives its parent's calls.
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : transform_.children()) kids.emplace_back(&t->gameObject());
    for (auto& k : kids)
        if (k) k->destroy();
    if (destroyed_) return; // a child's call destroyed this object already
    dropDestroyedChildren();

    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->active_) {
            c->active_ = false;
            scene_->noteSwitchedOff();
            c->onDisable();
        }
    if (destroyed_) return; // an onDisable destroyed this object already
    destroyed_ = true;
    activeInHierarchy_ = false;
    // Raw snapshot: an onDestroy may destroy a sibling, which leaves components_ (its
    // memory stays until frame end).
    std::vector<Component*> dying;
    for (auto& c : components_) dying.push_back(c.get());
    for (Component* c : dying) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (Engine::current()) engine().routines().cancel(c);
        if (c->awoken_) c->onDestroy();
        c->retire();
    }
    // Children that a call created under this object go with it, not dangle from it.
    std::vector<Ref<GameObject>> late;
    for (Transform* t : transform_.children()) late.emplace_back(&t->gameObject());
    for (auto& k : late)
        if (k) k->destroy();
    dropDestroyedChildren();
    retire();
    if (Transform* p = transform_.parent()) {
        GameObject& parent = p->gameObject();
        parent.scene_->noteRemoved();
        if (parent.dying_) {
            // The parent sweeps its list once its children are done: erasing each child
            // in turn would make a wide subtree quadratic to tear down.
            transform_.parent_ = nullptr;
            transform_.touch();
        } else {
            transform_.detachFromParent();
        }
    } else if (!scene_->tearingDown()) {
        scene_->removeRoot(this); // a scene being torn down drops its roots in one sweep
    }
    scene_->bury(scene_->takeObject(this));
}

void GameObject::beforeReparent() {
    if (!transform_.parent()) scene_->removeRoot(this);
}

void GameObject::afterReparent() {
    if (!transform_.parent()) scene_->addRoot(this);
    scene_->noteReparented(*this);
    refreshHierarchy();
    if (scene_->live())
        if (Engine* e = Engine::current()) e->objectReparented(*this);
}

int GameObject::rootIndex() const {
    const auto& r = scene_->roots();
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i] == this) return static_cast<int>(i);
    return -1;
}

} // namespace hb
