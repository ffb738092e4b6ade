#include "platform/engine/scene.hpp"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>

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
        noteGrown(*parent);
    } else {
        roots_.push_back(g);
        freshRoots_.emplace_back(g);
    }
    g->refreshHierarchy();
    orderDirty_ = true;
    return g;
}

void Scene::noteGrown(GameObject& g) {
    orderDirty_ = true;
    GameObject* root = &g.transform().root().gameObject();
    // An instance brings many objects and components under one root in a row.
    if (grownRoots_.empty() || grownRoots_.back().get() != root) grownRoots_.emplace_back(root);
}

void Scene::noteComponentAdded(GameObject& g) {
    noteGrown(g);
}

void Scene::noteReparented(GameObject& g) {
    orderDirty_ = true;
    // Onto the end of the roots it can be followed; under another parent it is built afresh.
    if (g.transform().parent() || roots_.empty() || roots_.back() != &g) {
        rebuild_ = true;
        return;
    }
    movedRoots_.emplace_back(&g);
}

uint64_t Scene::nextStamp() {
    // One clock for every scene: a stamp kept from an earlier scene never matches a later
    // one, even one built at the same address.
    static std::atomic<uint64_t> clock{0};
    return ++clock;
}

Scene::WalkedOrder Scene::walkOrder() const {
    WalkedOrder out;
    for (GameObject* r : roots_) walkSubtree(*r, out);
    return out;
}

void Scene::walkSubtree(GameObject& root, WalkedOrder& out) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->destroyed_) continue;
        out.objects.push_back(g);
        for (auto& c : g->components_)
            if (!c->destroyed_) out.components.push_back(c.get());
        const auto& kids = g->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

bool Scene::calls(const Component& c, FrameCall call) {
    const TypeInfo* t = c.type();
    if (!t) return true;
    switch (call) {
    case FrameCall::Fixed: return t->hasFixedUpdate;
    case FrameCall::Update: return t->hasUpdate;
    case FrameCall::Late: return t->hasLateUpdate;
    case FrameCall::WillRender: return t->hasWillRender;
    }
    return true;
}

std::vector<Component*>& Scene::ownList(FrameCall call) {
    // A phase under way may still hold the list: that one gets a copy to change instead.
    auto& list = callLists_[static_cast<int>(call)];
    if (!list)
        list = std::make_shared<std::vector<Component*>>();
    else if (list.use_count() != 1)
        list = std::make_shared<std::vector<Component*>>(*list);
    return *list;
}

void Scene::rebuildOrder() {
    WalkedOrder walked = walkOrder();
    order_ = std::move(walked.objects);
    componentOrder_ = std::move(walked.components);
    for (int i = 0; i < kFrameCalls; ++i) {
        auto& list = callLists_[i];
        if (list && list.use_count() == 1)
            list->clear();
        else
            list = std::make_shared<std::vector<Component*>>();
    }
    int n = 0;
    for (Component* c : componentOrder_) {
        c->sceneOrder_ = n += kOrderGap;
        for (int i = 0; i < kFrameCalls; ++i)
            if (calls(*c, FrameCall(i))) callLists_[i]->push_back(c);
    }
    nextOrder_ = n + kOrderGap;
    reorderStamp_ = nextStamp();
    ++orderRebuilds_;
}

namespace {

auto firstFrom(std::vector<Component*>& list, int n) {
    return std::lower_bound(list.begin(), list.end(), n,
                            [](const Component* c, int k) { return c->sceneOrder() < k; });
}

// Replaces the entries numbered lo..hi of a list in scene order with `with`.
template <class Pick>
void replaceNumbers(std::vector<Component*>& list, int lo, int hi, const std::vector<Component*>& with,
                    Pick pick) {
    auto first = firstFrom(list, lo);
    auto last = std::lower_bound(first, list.end(), hi + 1,
                                 [](const Component* c, int k) { return c->sceneOrder() < k; });
    auto at = list.erase(first, last);
    std::vector<Component*> picked;
    for (Component* c : with)
        if (pick(*c)) picked.push_back(c);
    list.insert(at, picked.begin(), picked.end());
}

bool descendsFrom(const GameObject& g, const GameObject& root) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// The lowest and highest order numbers a subtree's components had; hi < 0 when none had one.
std::pair<int, int> numbersUnder(GameObject& root) {
    int lo = INT_MAX, hi = -1;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (const auto& c : g->components())
            if (c->sceneOrder() >= 0) {
                lo = std::min(lo, c->sceneOrder());
                hi = std::max(hi, c->sceneOrder());
            }
        for (Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
    }
    return {lo, hi};
}

template <class T> std::vector<GameObject*> alive(const std::vector<Ref<T>>& refs) {
    std::vector<GameObject*> out;
    for (const Ref<T>& r : refs)
        if (GameObject* g = r.get(); g && std::find(out.begin(), out.end(), g) == out.end())
            out.push_back(g);
    return out;
}

} // namespace

// Follows what changed since the last look without walking the whole scene: removals
// anywhere, subtrees that grew walked again in their place, and new or moved roots added
// at the end. False, with nothing changed, when the changes are not of that kind.
bool Scene::patchOrder() {
    // Past a few dozen changes (a scene being built, a yard torn down) one walk is cheaper.
    if (removedObjects_.size() + removedNumbers_.size() > kMaxPatchedChanges) return false;
    if (freshRoots_.size() + movedRoots_.size() + grownRoots_.size() > kMaxPatchedChanges) return false;
    if (nextOrder_ > INT_MAX / 2) return false; // numbers running out: start them afresh
    // New and moved roots are the last roots, walked at the end of the order.
    std::vector<GameObject*> tail = alive(freshRoots_);
    for (GameObject* g : alive(movedRoots_))
        if (std::find(tail.begin(), tail.end(), g) == tail.end()) tail.push_back(g);
    if (tail.size() > roots_.size()) return false;
    const auto suffix = roots_.end() - static_cast<std::ptrdiff_t>(tail.size());
    for (GameObject* g : tail)
        if (g->transform().parent() || std::find(suffix, roots_.end(), g) == roots_.end()) return false;
    tail.assign(suffix, roots_.end());

    // A grown root keeps its place: its walk must fit between the numbers around it.
    struct Regrow {
        GameObject* root;
        int lo, hi;
        WalkedOrder walked;
        std::vector<int> numbers; // for walked.components
    };
    std::vector<Regrow> regrow;
    for (GameObject* g : alive(grownRoots_)) {
        if (std::find(tail.begin(), tail.end(), g) != tail.end()) continue;
        if (g->transform().parent()) return false;
        const auto [lo, hi] = numbersUnder(*g);
        if (hi < 0) return false; // nothing numbered marks its place
        Regrow r{g, lo, hi, {}, {}};
        walkSubtree(*g, r.walked);
        auto first = firstFrom(componentOrder_, lo);
        auto last = firstFrom(componentOrder_, hi + 1);
        const int below = first == componentOrder_.begin() ? 0 : (*(first - 1))->sceneOrder_;
        const int above = last == componentOrder_.end() ? nextOrder_ : (*last)->sceneOrder_;
        const int64_t room = int64_t(above) - below - 1;
        if (room < int64_t(r.walked.components.size())) return false;
        if (std::find(order_.begin(), order_.end(), g) == order_.end()) return false;
        // Spread evenly, so that the next growth finds room again.
        const int64_t step = (room + 1) / int64_t(r.walked.components.size() + 1);
        int64_t n = below;
        for (size_t i = 0; i < r.walked.components.size(); ++i) r.numbers.push_back(int(n += step));
        regrow.push_back(std::move(r));
    }

    // From here on nothing fails. What was destroyed goes, found by its number.
    std::vector<Component*> none;
    auto any = [](const Component&) { return true; };
    for (const GameObject* g : removedObjects_)
        if (auto it = std::find(order_.begin(), order_.end(), g); it != order_.end()) order_.erase(it);
    std::vector<std::pair<int, int>> gone;
    for (int n : removedNumbers_) gone.emplace_back(n, n);
    // Moved roots leave their old place (a run of objects, a range of numbers).
    for (GameObject* g : tail) {
        if (const auto [lo, hi] = numbersUnder(*g); hi >= 0) gone.emplace_back(lo, hi);
        if (auto it = std::find(order_.begin(), order_.end(), g); it != order_.end()) {
            auto end = it + 1;
            while (end != order_.end() && descendsFrom(**end, *g)) ++end;
            order_.erase(it, end);
        }
    }
    for (const auto& [lo, hi] : gone) {
        replaceNumbers(componentOrder_, lo, hi, none, any);
        for (int i = 0; i < kFrameCalls; ++i) replaceNumbers(ownList(FrameCall(i)), lo, hi, none, any);
    }
    // Grown roots are walked again in place. Their old numbers and their new ones lie between
    // the same neighbours, so the entries within both ranges are theirs alone.
    for (Regrow& r : regrow) {
        for (size_t i = 0; i < r.numbers.size(); ++i) r.walked.components[i]->sceneOrder_ = r.numbers[i];
        const int lo = std::min(r.lo, r.numbers.empty() ? r.lo : r.numbers.front());
        const int hi = std::max(r.hi, r.numbers.empty() ? r.hi : r.numbers.back());
        replaceNumbers(componentOrder_, lo, hi, r.walked.components, any);
        for (int i = 0; i < kFrameCalls; ++i)
            replaceNumbers(ownList(FrameCall(i)), lo, hi, r.walked.components,
                           [i](const Component& c) { return calls(c, FrameCall(i)); });
        auto it = std::find(order_.begin(), order_.end(), r.root);
        auto end = it;
        while (end != order_.end() && descendsFrom(**end, *r.root)) ++end;
        it = order_.erase(it, end);
        order_.insert(it, r.walked.objects.begin(), r.walked.objects.end());
    }
    for (GameObject* root : tail) {
        WalkedOrder walked;
        walkSubtree(*root, walked);
        order_.insert(order_.end(), walked.objects.begin(), walked.objects.end());
        for (Component* c : walked.components) {
            c->sceneOrder_ = nextOrder_;
            nextOrder_ += kOrderGap;
            componentOrder_.push_back(c);
            for (int i = 0; i < kFrameCalls; ++i)
                if (calls(*c, FrameCall(i))) ownList(FrameCall(i)).push_back(c);
        }
    }
    if (!movedRoots_.empty()) reorderStamp_ = nextStamp();
    return true;
}

const std::vector<GameObject*>& Scene::objectsInOrder() {
    if (!orderDirty_) return order_;
    if (rebuild_ || !patchOrder()) rebuildOrder();
    orderDirty_ = false;
    rebuild_ = false;
    freshRoots_.clear();
    movedRoots_.clear();
    grownRoots_.clear();
    removedObjects_.clear();
    removedNumbers_.clear();
    orderStamp_ = nextStamp();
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
        markOrderDirty();
    }
    collectGarbage();
}

void Scene::collectGarbage() {
    // The order lets go of the dead before their memory goes: it never holds freed ones, and
    // following changes never reads freed memory.
    if (orderDirty_ && (!deadComponents_.empty() || !deadObjects_.empty())) {
        if (live_) objectsInOrder();
        else rebuild_ = true;
    }
    deadComponents_.clear();
    deadObjects_.clear();
}

// What is buried is kept in mind until the order has let it go (numbers of components that
// had a place in the order), so the order can drop exactly that.
void Scene::bury(std::unique_ptr<GameObject> g) {
    noteRemoved();
    if (!g) {
        rebuild_ = true;
        return;
    }
    removedObjects_.push_back(g.get());
    for (auto& c : g->components_)
        if (c->sceneOrder_ >= 0) removedNumbers_.push_back(c->sceneOrder_);
    deadObjects_.push_back(std::move(g));
}

void Scene::bury(std::unique_ptr<Component> c) {
    noteRemoved();
    if (!c) {
        rebuild_ = true;
        return;
    }
    if (c->sceneOrder_ >= 0) removedNumbers_.push_back(c->sceneOrder_);
    deadComponents_.push_back(std::move(c));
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

// A root goes when it is destroyed (a removal) or moved under a parent (which notes the
// move itself).
void Scene::removeRoot(GameObject* g) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), g), roots_.end());
    orderDirty_ = true;
}

void Scene::addRoot(GameObject* g) {
    if (std::find(roots_.begin(), roots_.end(), g) == roots_.end()) roots_.push_back(g);
    orderDirty_ = true;
}

} // namespace hb
