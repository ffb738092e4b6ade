#pragma once
#include "platform/engine/ref.hpp"
#include "platform/engine/scene.hpp"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace hb {

// dynamic_cast<T*> for a walk over many components: each class is asked once whether it is
// a T, so a scene's worth of components costs a table lookup each instead of a cast.
template <class T> class KindTest {
  public:
    T* operator()(Component* c) {
        auto [known, added] = isT_.try_emplace(&typeid(*c), false);
        if (added)
            known->second = dynamic_cast<T*>(c) != nullptr;
        return known->second ? static_cast<T*>(c) : nullptr;
    }

  private:
    std::unordered_map<const std::type_info*, bool> isT_;
};

// Scene::findObjectOfType<T>() for a caller that asks every frame. The answer is the same
// (the first T in scene order whose object is shown), but the scene is walked only after
// its order changed: an object or component added, destroyed or moved. Showing or hiding
// changes no order, so that is tested at each call, over the few T the scene holds.
template <class T> class SceneLookup {
  public:
    T* find(Scene& scene) {
        const uint64_t stamp = scene.orderStamp();
        if (stamp != stamp_) {
            collect(scene);
            stamp_ = stamp;
        }
        for (const Ref<T>& r : found_)
            if (T* t = r.get(); t && t->gameObject().activeInHierarchy())
                return t;
        return nullptr;
    }

  private:
    // Objects that come and go (skid marks, debris) change the order often, so the walk
    // asks each class once whether it is a T rather than casting every component.
    void collect(Scene& scene) {
        found_.clear();
        for (Component* c : scene.componentsInOrder())
            if (T* t = isT_(c))
                found_.push_back(Ref<T>(t));
    }

    std::vector<Ref<T>> found_;
    KindTest<T> isT_;
    uint64_t stamp_ = 0; // order stamps start at 1
};

// GameObject::getComponent<T>() for a caller that asks every frame. The object's components
// are looked through again only after the scene's order changed (a component added to or
// destroyed on any object, an object made or destroyed) or when asked about another object,
// so the answer is always the one getComponent would give.
template <class T> class ComponentLookup {
  public:
    T* on(const GameObject& g) {
        const uint64_t stamp = g.scene().orderStamp();
        if (stamp != stamp_ || g.handle() != object_) {
            found_ = Ref<T>(g.getComponent<T>());
            object_ = g.handle();
            stamp_ = stamp;
        }
        return found_.get();
    }

  private:
    Ref<T> found_;
    Handle object_;
    uint64_t stamp_ = 0; // order stamps start at 1
};

} // namespace hb
