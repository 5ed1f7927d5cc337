/*
 * Binds the engine's component classes to the names that content uses for them, which has to
 * happen before any content naming them is loaded.
 */
#include "engine/assets/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace ml {

// Each string is a key in content files: after a rename here, Create returns null for files that
// still use the old name. A second call writes the same pairs again and changes nothing.
void RegisterEngineComponents() {
  RegisterComponent<MeshRenderer>("MeshRenderer");
  RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  RegisterComponent<Light>("Light");
  RegisterComponent<Camera>("Camera");
  RegisterComponent<Animator>("Animator");
  RegisterComponent<ParticleSystem>("ParticleSystem");
  RegisterComponent<ParticleSystemRenderer>("ParticleSystemRenderer");
  RegisterComponent<Rigidbody>("Rigidbody");
  RegisterComponent<BoxCollider>("BoxCollider");
  RegisterComponent<SphereCollider>("SphereCollider");
  RegisterComponent<CapsuleCollider>("CapsuleCollider");
}

}  // namespace ml
