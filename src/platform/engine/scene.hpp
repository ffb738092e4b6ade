#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.hpp"

namespace hb {

// Owns every object and component of one loaded scene. Lookups see shown objects only
// and return the first in scene order: depth first, in file order.
class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool live() const { return live_; }

    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<GameObject*>& roots() const { return roots_; }

    // Scene order, destroyed objects left out; rebuilt lazily after changes.
    const std::vector<GameObject*>& objectsInOrder();
    const std::vector<Component*>& componentsInOrder();
    // Moves on each time the scene order changes (objects or components added, removed
    // or moved), so that lists kept in scene order know when to look again. Unique across
    // scenes: no two changes of any scenes share a stamp.
    uint64_t orderStamp() {
        objectsInOrder();
        return orderStamp_;
    }
    // Moves on only when things already in the order may have changed places among
    // themselves (an object moved, or the order built afresh): between two moves, additions
    // get higher sceneOrder() numbers than everything before them and removals leave the
    // others as they were, so a list sorted by sceneOrder() stays sorted.
    uint64_t reorderStamp() {
        objectsInOrder();
        return reorderStamp_;
    }
    // The order walked afresh from the roots, objects and their components, without
    // touching the kept one: what objectsInOrder and componentsInOrder must equal.
    struct WalkedOrder {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
    };
    WalkedOrder walkOrder() const;
    // Times the order was built afresh rather than followed through the changes.
    uint64_t orderRebuilds() const { return orderRebuilds_; }
    // The same, keeping only classes that have that per-frame call.
    enum class FrameCall { Fixed, Update, Late, WillRender };
    const std::vector<Component*>& componentsWith(FrameCall call) { return *callList(call); }

    // What a frame phase walks: the components of one frame call, and among them (indices
    // into `all`) those enabled, shown and started as of now. Both stay as they are while held,
    // whatever the scene does meanwhile. A yard keeps most of its components on hidden
    // objects, so the running few are kept apart and picked out again only after a change.
    struct Callees {
        std::shared_ptr<const std::vector<Component*>> all;
        std::shared_ptr<const std::vector<uint32_t>> running;
    };
    Callees callees(FrameCall call);
    // Moves on whenever a component of this scene is switched on or starts.
    uint64_t switchedOn() const { return switchedOn_; }
    void noteSwitchedOn() {
        ++activity_;
        ++switchedOn_;
    }
    void noteSwitchedOff() { ++activity_; }

    GameObject* findByName(std::string_view name);
    GameObject* findWithTag(std::string_view tag);
    std::vector<GameObject*> findAllWithTag(std::string_view tag);
    // "/Root/Child/Leaf" by names, hidden objects included (paths are explicit).
    GameObject* findByPath(std::string_view path);
    Object* findById(const std::string& id) const;
    template <class T> T* findObjectOfType() {
        for (GameObject* g : objectsInOrder())
            if (g->activeInHierarchy())
                if (auto* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType() {
        std::vector<T*> out;
        for (GameObject* g : objectsInOrder())
            if (g->activeInHierarchy())
                for (T* t : g->getComponents<T>()) out.push_back(t);
        return out;
    }
    Component* findComponentOfType(const TypeInfo& type);

    void registerId(const std::string& id, Object* o) { ids_[id] = Ref<Object>(o); }
    // Numbers prefab instances that have no id of their own, for the whole life of the
    // scene: every loader that adds to it keeps the instances' ids apart.
    int nextPrefabInstance() { return ++prefabInstances_; }

    // Lifecycle: the loader builds a scene off-line, then the engine makes it live
    // (awake and onEnable in scene order) or throws it away without any calls.
    void goLive();
    void shutDown();
    bool tearingDown() const { return tearingDown_; }
    // Frees what was destroyed this frame.
    void collectGarbage();

    // Any change to the order; the next look builds it afresh.
    void markOrderDirty() {
        orderDirty_ = true;
        rebuild_ = true;
    }
    // The changes the order follows without building it afresh.
    void noteComponentAdded(GameObject& g);
    void noteReparented(GameObject& g);
    void noteRemoved() { orderDirty_ = true; }
    void bury(std::unique_ptr<GameObject> g);
    void bury(std::unique_ptr<Component> c);
    std::unique_ptr<GameObject> takeObject(GameObject* g);
    void removeRoot(GameObject* g);
    void addRoot(GameObject* g);

  private:
    std::string name_;
    bool live_ = false;
    bool tearingDown_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::unordered_map<std::string, Ref<Object>> ids_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    bool orderDirty_ = true;
    bool rebuild_ = true; // a change the order cannot follow
    // Since the last look: roots made, roots that objects were moved to the end as, roots
    // under which something was added, objects destroyed and the order numbers of their
    // components (and of components destroyed alone).
    std::vector<Ref<GameObject>> freshRoots_, movedRoots_, grownRoots_;
    std::vector<const GameObject*> removedObjects_;
    std::vector<int> removedNumbers_;
    static constexpr size_t kMaxPatchedChanges = 64;
    // Order numbers are spaced so that what is added inside a subtree fits between them.
    static constexpr int kOrderGap = 1024;
    int nextOrder_ = kOrderGap;
    uint64_t orderStamp_ = 0;
    uint64_t reorderStamp_ = 0;
    uint64_t orderRebuilds_ = 0;
    void rebuildOrder();
    bool patchOrder();
    void noteGrown(GameObject& g);
    static void walkSubtree(GameObject& root, WalkedOrder& out);
    static bool calls(const Component& c, FrameCall call);
    std::vector<Component*>& ownList(FrameCall call);
    static uint64_t nextStamp();
    int prefabInstances_ = 0;
    std::vector<GameObject*> order_;
    std::vector<Component*> componentOrder_;
    const std::shared_ptr<std::vector<Component*>>& callList(FrameCall call);
    struct RunningCache {
        std::shared_ptr<const std::vector<uint32_t>> list;
        uint64_t orderStamp = 0;
        uint64_t activity = 0;
    };
    static constexpr int kFrameCalls = 4;
    std::shared_ptr<std::vector<Component*>> callLists_[kFrameCalls];
    RunningCache running_[kFrameCalls];
    uint64_t activity_ = 1; // so that no cache starts out matching
    uint64_t switchedOn_ = 0;
};

} // namespace hb
