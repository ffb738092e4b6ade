#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/schema.hpp"
#include "platform/engine/transform.hpp"
#include "platform/engine/value.hpp"

namespace hb {

class Scene;

// A scene object: name, one tag, a layer, a shown flag, a transform and components.
// It is shown in the hierarchy only when it and every ancestor are shown.
class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l < 0 ? 0 : (l > 31 ? 31 : l); }
    // The id the scene file gave this object (empty when none).
    const std::string& id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; lifecycle calls happen at once.
    void setActive(bool shown);
    bool destroyed() const { return destroyed_; }
    // Removes the object and its children now (for lookups, refs and calls).
    void destroy();

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* getComponent(const TypeInfo& type) const;
    Component* getComponent(std::string_view typeName) const;
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; hidden objects only when asked.
    template <class T> T* getComponentInChildren(bool includeHidden = false) {
        if (!includeHidden && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->gameObject().getComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeHidden = false) {
        std::vector<T*> out;
        collectInChildren<T>(out, includeHidden);
        return out;
    }
    template <class T> T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    template <class T> T* addComponent() {
        return static_cast<T*>(addComponent(TypeRegistry::instance().of<T>()));
    }
    Component* addComponent(const TypeInfo& type);

    // Calls every live component of this object that registered the message.
    void sendMessage(std::string_view message, const Value& arg = {});

  private:
    friend class Scene;
    friend class Transform;
    friend class SceneLoader;
    friend class Component;
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeHidden) {
        if (!includeHidden && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children())
            c->gameObject().collectInChildren<T>(out, includeHidden);
    }
    void dropDestroyedChildren();
    void beforeReparent();
    void afterReparent();
    int rootIndex() const;
    // Recomputes the shown-in-hierarchy flag of this subtree and makes the calls.
    void refreshHierarchy();
    Component* attach(std::unique_ptr<Component> c, const TypeInfo& type);

    Scene* scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string id_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool dying_ = false;   // destroy() has begun: children leave the list in one sweep
    size_t sceneSlot_ = 0; // where the scene keeps it, for removal without a search
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace hb
