// Delivering a step's events to the scene, after the step.
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb {

namespace {

enum class TriggerCall { Enter, Stay, Exit };

// Every component of a shown object, disabled ones included; a call may remove others.
template <class F> void callObject(GameObject* g, F&& call) {
    if (!g || g->destroyed() || !g->activeInHierarchy())
        return;
    const auto& list = g->components();
    constexpr size_t kInline = 16; // objects rarely carry more; no allocation then
    Ref<Component> inlineSnap[kInline];
    std::vector<Ref<Component>> heapSnap;
    Ref<Component>* snap = inlineSnap;
    if (list.size() > kInline) {
        heapSnap.resize(list.size());
        snap = heapSnap.data();
    }
    // The count and the snapshot are fixed before the first call, because a call may change the
    // component list. Components added meanwhile are not called for this event.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        snap[i] = Ref<Component>(list[i].get());
    // Each reference is resolved just before its call: an earlier component may have removed this
    // one or left it faulted.
    for (size_t i = 0; i < n; ++i)
        if (Component* c = snap[i].get(); c && !c->faulted())
            guardedCall(*c, [&] { call(*c); });
}

// The collider's own object hears the event first, then the body's object. When both are the same
// object it is called only once.
template <class F> void callSide(GameObject* own, GameObject* bodyObject, F&& call) {
    callObject(own, call);
    if (bodyObject && bodyObject != own)
        callObject(bodyObject, call);
}

// A cone lying in a yard's trigger has a stay every step that none of its components hears.
bool hearsStays(const GameObject* g) {
    if (!g)
        return false;
    // A component without type information counts as a listener, so that its stays are not lost.
    for (const auto& c : g->components())
        if (!c->type() || c->type()->hasTriggerStay)
            return true;
    return false;
}

} // namespace

void PhysicsSystem::dispatchExits(const std::vector<ColliderPair>& exits) {
    StepEvents only;
    only.triggerExit = exits;
    dispatch(only);
}

void PhysicsSystem::dispatch(const StepEvents& events) {
    static const Entry none;
    auto entry = [this](ColliderId id) -> const Entry& {
        // Ids count from 1: with 5 entries, id 5 reads index 4 and id 6 gives the empty entry. The
        // returned reference holds only until the table changes.
        if (!id || id.value > byId_.size())
            return none;
        return byId_[id.value - 1];
    };
    auto trigger = [&](const ColliderPair& p, TriggerCall kind) {
        const Entry& foundA = entry(p.a);
        const Entry& foundB = entry(p.b);
        if (!foundA.collider || !foundB.collider)
            return;
        auto hears = [](const Entry& e) {
            GameObject* own = &e.collider->gameObject();
            GameObject* body = e.bodyObject.get();
            return hearsStays(own) || (body != own && hearsStays(body));
        };
        // Stays recur every step, so a pair with no listener on either side ends here, before the
        // entries are copied.
        if (kind == TriggerCall::Stay && !hears(foundA) && !hears(foundB))
            return;
        // Copies: a call may register colliders and move the table.
        Entry a = foundA, b = foundB;
        auto send = [kind](Collider& other) {
            return [kind, &other](Component& c) {
                if (kind == TriggerCall::Enter)
                    c.onTriggerEnter(other);
                else if (kind == TriggerCall::Stay)
                    c.onTriggerStay(other);
                else
                    c.onTriggerExit(other);
            };
        };
        // Enter and exit go to both sides regardless; a stay is sent only to a side that has a
        // listener.
        auto side = [&](const Entry& self, Collider& other) {
            if (kind != TriggerCall::Stay || hears(self))
                callSide(&self.collider->gameObject(), self.bodyObject.get(), send(other));
        };
        side(a, *b.collider);
        side(b, *a.collider);
    };
    // All exits of the step go out before its enters, then come the stays, and collision enters
    // last.
    for (const ColliderPair& p : events.triggerExit)
        trigger(p, TriggerCall::Exit);
    for (const ColliderPair& p : events.triggerEnter)
        trigger(p, TriggerCall::Enter);
    for (const ColliderPair& p : events.triggerStay)
        trigger(p, TriggerCall::Stay);

    for (const ContactEvent& e : events.collisionEnter) {
        // Copied for the same reason as in the trigger path: the callbacks below may move the
        // table.
        Entry a = entry(e.pair.a), b = entry(e.pair.b);
        if (!a.collider || !b.collider)
            continue;
        auto about = [](const Entry& other) {
            Collision c;
            c.collider = other.collider;
            c.rigidbody = other.collider->attachedRigidbody();
            // With a body, its object stands for the colliders attached to it; a collider without
            // one reports its own object.
            c.gameObject =
                other.bodyObject ? other.bodyObject.get() : &other.collider->gameObject();
            return c;
        };
        // Both records are filled in before either side is called, so what b receives does not
        // depend on what a's components do.
        Collision forA = about(b), forB = about(a);
        forA.ownCollider = a.collider;
        forB.ownCollider = b.collider;
        forA.point = forB.point = e.point;
        // The event stores one normal and one velocity for the pair, and each side gets its own
        // sign. A normal of (0, 1, 0) reaches a unchanged and b as (0, -1, 0); a relative velocity
        // of (0, -3, 0) reaches a as (0, 3, 0) and b unchanged.
        forA.normal = e.normal;
        forB.normal = -e.normal;
        forA.relativeVelocity = -e.relativeVelocity;
        forB.relativeVelocity = e.relativeVelocity;
        callSide(&a.collider->gameObject(), a.bodyObject.get(),
                 [&forA](Component& c) { c.onCollisionEnter(forA); });
        callSide(&b.collider->gameObject(), b.bodyObject.get(),
                 [&forB](Component& c) { c.onCollisionEnter(forB); });
    }
}

} // namespace hb
