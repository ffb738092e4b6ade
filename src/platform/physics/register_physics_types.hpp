#pragma once

namespace hb {

class TypeRegistry;

// Rigidbody, the colliders, WheelCollider and CharacterMover, by their scene names.
void registerPhysicsTypes(TypeRegistry& registry);

} // namespace hb
