/*
 * Builds the Bullet rigid body of a moving body, or rebuilds it in place after its colliders
 * change. rebuildBody takes the old body out of the world, derives mass, centre of mass and
 * inertia from the live solid colliders, and makes a new compound centred on that point. It then
 * restores pose and velocities, puts the body back, and brings followers and joint anchors in line
 * with the new centre. The btRigidBody object itself is reused, so pointers held by constraints
 * stay valid.
 */
#include <algorithm>

#include "platform/physics/bt_convert.hpp"
#include "platform/physics/world_state.hpp"

namespace hb::detail {

namespace {

struct MassModel {
    glm::vec3 com{0.0f};
    glm::vec3 inertia{0.0f};
};

// Shares the mass between the solid colliders by volume; the inertia is the diagonal of
// their summed tensors about the centre of mass, in the body's axes.
MassModel massModel(const BodyDesc& desc, const std::vector<ColliderRec*>& solids) {
    MassModel m;
    float total = 0.0f;
    glm::vec3 weighted(0.0f);
    for (const ColliderRec* c : solids) {
        float v = c->desc.shape.volume();
        total += v;
        // Volumes 1 and 3 at x = 0 and x = 4 put the centre at x = 12 / 4 = 3.
        weighted += v * c->desc.local.position;
    }
    if (desc.automaticCentreOfMass)
        m.com = total > 0.0f ? weighted / total : glm::vec3(0.0f);
    else
        m.com = desc.centreOfMass;

    float mass = std::max(desc.mass, 1e-4f);
    if (total <= 0.0f) {
        m.inertia = glm::vec3(0.1f * mass); // a half-metre ball
        return m;
    }
    glm::mat3 tensor(0.0f);
    for (const ColliderRec* c : solids) {
        float share = mass * c->desc.shape.volume() / total;
        glm::mat3 r = glm::mat3_cast(c->desc.local.rotation);
        glm::mat3 own(0.0f);
        glm::vec3 unit = c->desc.shape.unitInertia() * share;
        own[0][0] = unit.x;
        own[1][1] = unit.y;
        own[2][2] = unit.z;
        glm::vec3 d = c->desc.local.position - m.com;
        // Parallel axis theorem, moving the collider's tensor to the shared centre: a share of 2
        // kg at d = (1, 0, 0) adds 2 on the y and z diagonal and nothing on x.
        glm::mat3 shift = share * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        tensor += r * own * glm::transpose(r) + shift;
    }
    // Bullet stores local inertia as a diagonal, so the off-diagonal terms of a lopsided layout
    // are dropped.
    m.inertia = glm::vec3(tensor[0][0], tensor[1][1], tensor[2][2]);
    return m;
}

} // namespace

void WorldState::rebuildBody(BodyRec& b) {
    if (!b.moving())
        return;
    unpark(b);
    b.followersPlaced = false; // the centre of mass may move under the same transform
    // Must be read before b.com changes below: bodyPose() subtracts the old centre of mass from
    // Bullet's transform, and a new one would shift the body.
    Pose pose = b.rigid ? bodyPose(b) : b.desc.pose;
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    if (b.rigid) {
        lin = b.rigid->getLinearVelocity();
        ang = b.rigid->getAngularVelocity();
        removeObject(b.rigid.get());
    }

    std::vector<ColliderRec*> solids;
    for (ColliderRec* c : b.colliders)
        if (!c->desc.isTrigger && colliderLive(*c))
            solids.push_back(c);
    MassModel mm = massModel(b.desc, solids);
    b.com = mm.com;

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
    // Filled in the same order as the compound, so children[i] is the collider behind child shape
    // i.
    b.children.clear();
    for (ColliderRec* c : solids) {
        Pose local = Pose{-b.com, glm::quat(1, 0, 0, 0)} * c->desc.local;
        compound->addChildShape(toBt(local), c->shape.shape.get());
        b.children.push_back(c);
    }
    btCollisionShape* shape = compound.get();
    if (solids.empty()) {
        if (!b.empty)
            b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    }

    bool dynamic = b.desc.kind == BodyKind::Dynamic;
    // Bullet reads mass 0 as immovable, which suits kinematic bodies; the floor keeps a dynamic
    // body with mass 0 from becoming one.
    float mass = dynamic ? std::max(b.desc.mass, 1e-4f) : 0.0f;
    btVector3 inertia = dynamic ? toBt(mm.inertia) : btVector3(0, 0, 0);
    if (!b.rigid) {
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        b.rigid = std::make_unique<btRigidBody>(ci);
    } else {
        b.rigid->setCollisionShape(shape);
        b.rigid->setMassProps(mass, inertia);
        b.rigid->updateInertiaTensor();
    }
    b.compound = std::move(compound); // the old compound goes only now
    btRigidBody& rb = *b.rigid;
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!dynamic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    rb.setFriction(solids.empty() ? 0.6f : solids.front()->desc.friction);
    rb.setRestitution(solids.empty() ? 0.0f : solids.front()->desc.restitution);
    applyDrag(b);
    if (dynamic)
        rb.setGravity(btVector3(0, PhysicsWorld::kGravity, 0));

    // Sweep a ball from the centre of mass when the body moves more than half its
    // thinnest size in one step, so small fast bodies cannot pass through thin walls.
    rb.setCcdMotionThreshold(0.0f);
    if (dynamic && !solids.empty()) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Half-extents (1, 0.1, 0.5) give a motion threshold of 0.1 and a swept ball of radius
        // 0.05.
        float thin = std::min({half.x(), half.y(), half.z()});
        rb.setCcdMotionThreshold(thin);
        rb.setCcdSweptSphereRadius(thin * 0.5f);
    }

    b.info = ObjectInfo{&b, nullptr, 0, 0, false};
    refreshInfo(b.info, solids);
    // Bullet's transform sits at the centre of mass, so the offset that bodyPose() removes is
    // added here.
    btTransform t = toBt(pose * Pose{b.com, glm::quat(1, 0, 0, 0)});
    rb.setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms; a
    // stale one would read as a sudden jump.
    rb.setInterpolationWorldTransform(t);
    rb.setLinearVelocity(dynamic ? lin : btVector3(0, 0, 0));
    rb.setAngularVelocity(dynamic ? ang : btVector3(0, 0, 0));
    rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
    rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
    addObject(&rb, b.info);
    // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION once it is set.
    if (!dynamic || !b.desc.canSleep)
        rb.forceActivationState(DISABLE_DEACTIVATION);
    else
        rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
    syncFollowers(b);
    for (auto& j : joints) {
        if (!j || (j->a != b.id && j->b != b.id))
            continue;
        BodyRec* ja = body(j->a);
        BodyRec* jb = body(j->b);
        // Joint anchors are stored in the body's frame and must be made relative to the new centre
        // of mass.
        if (ja && jb)
            j->hitch->setAnchors(j->anchorA - ja->com, j->anchorB - jb->com);
    }
}

} // namespace hb::detail
