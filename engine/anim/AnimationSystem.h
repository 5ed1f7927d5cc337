#pragma once
#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Ref.h"
#include "engine/loop/Engine.h"

namespace ml {

class Animator;
class ParticleSystem;

// Updates every enabled animator, then every particle system, in the
// Animators phase of each frame (after tweens, before LateUpdate), in the
// order they were enabled. Holds the animation content library. One is
// current at a time, like the engine.
class AnimationSystem {
 public:
  explicit AnimationSystem(std::filesystem::path assetRoot = AnimationLibrary::DefaultRoot());
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem& Current();
  static AnimationSystem* CurrentOrNull();

  // Plugs the updates into `engine` (and picks up animators and particle
  // systems that were enabled before). Removed again by the destructor.
  void Install(Engine& engine);
  void Uninstall();

  AnimationLibrary& Library() { return library_; }

  void UpdateAnimators(float deltaTime);
  void UpdateParticles(float deltaTime, float unscaledDeltaTime);

  size_t AnimatorCount() const;
  // The enabled particle systems in update order (entries of systems gone
  // since read null), for the renderer.
  const std::vector<Ref<ParticleSystem>>& ParticleSystems() const { return particles_; }
  size_t ParticleSystemCount() const;

  static constexpr int ANIMATOR_ORDER = 0;
  static constexpr int PARTICLE_ORDER = 100;

 private:
  friend class Animator;
  friend class ParticleSystem;
  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  // Drops the entries of removed members; `holes` says whether any were
  // removed since the last pass (every removal goes through Remove).
  template <class T> static void Compact(std::vector<Ref<T>>& list, bool& holes);

  AnimationLibrary library_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<ParticleSystem>> particles_;
  bool animatorHoles_ = false;
  bool particleHoles_ = false;
  Engine* engine_ = nullptr;
  Engine::SystemId animatorSystem_ = 0, particleSystem_ = 0;
  AnimationSystem* previous_ = nullptr;
};

}  // namespace ml
