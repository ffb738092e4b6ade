/*
 * Enters the physics components in the type registry under the names scenes use for them.
 */
#include "platform/physics/register_physics_types.hpp"

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/cylinder_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace hb {

// The strings are what a scene refers to, independent of the C++ class names; changing one stops
// scenes with the old name from finding their type.
void registerPhysicsTypes(TypeRegistry& r) {
    r.add<Collider>("Collider");
    r.add<Rigidbody>("Rigidbody");
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<CylinderCollider>("CylinderCollider");
    r.add<MeshCollider>("MeshCollider");
    r.add<WheelCollider>("WheelCollider");
    r.add<CharacterMover>("CharacterMover");
}

} // namespace hb
