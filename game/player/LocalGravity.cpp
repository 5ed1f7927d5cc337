/*
 * Accelerates the body by _gravity along world up each physics step, using the Rigidbody cached in
 * Awake; without one nothing is applied.
 */
#include "game/player/LocalGravity.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void LocalGravity::Fields(FieldVisitor& f) {
  f("_gravity", _gravity);
  f("UseGravity", UseGravity);
}

void LocalGravity::Awake() { _rb = GetComponent<Rigidbody>(); }

void LocalGravity::FixedUpdate() {
  if (UseGravity && _rb) _rb->AddForce(Vec3::Up() * _gravity, ForceMode::Acceleration);
}

}  // namespace ml
