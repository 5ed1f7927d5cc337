#pragma once
#include <cstddef>
#include <cstdint>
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
// order they were enabled. Only particle systems with something to simulate
// are stepped: most effects sit idle until played. Holds the animation
// content library. One is current at a time, like the engine.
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
  // The enabled particle systems in enable order, for the renderer (tidied
  // on each call; an entry still reads null once its system is destroyed
  // after the call).
  const std::vector<Ref<ParticleSystem>>& ParticleSystems() const;
  size_t ParticleSystemCount() const;
  // The work of the last frame: animators updated, particle systems stepped.
  size_t AnimatorsUpdatedLastFrame() const { return animatorsUpdated_; }
  size_t ParticleSystemsSteppedLastFrame() const { return particlesStepped_; }

  // Game seconds the particle steps have run (unscaled or scaled): what a
  // resting particle system is owed when it wakes.
  double Clock(bool unscaled) const { return unscaled ? unscaledClock_ : clock_; }
  // Game seconds the animator updates have run: what a resting animator owes.
  double AnimatorClock() const { return animatorClock_; }

  static constexpr int ANIMATOR_ORDER = 0;
  static constexpr int PARTICLE_ORDER = 100;

 private:
  friend class Animator;
  friend class ParticleSystem;
  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  // Puts an enabled system on the step list, in its enable order.
  void Schedule(ParticleSystem* p);
  void Unschedule(ParticleSystem* p);
  void CompactScheduled();
  // Drops the entries of removed members once they make up half the list;
  // `holes` counts the removals since the last tidy (every removal goes
  // through Remove). Course effects come and go every frame, and walking the
  // whole list each time would cost more than skipping the null entries.
  template <class T>
  static void Compact(std::vector<Ref<T>>& list, size_t& holes);
  template <class T>
  static void CompactAll(std::vector<Ref<T>>& list, size_t& holes);

  AnimationLibrary library_;
  std::vector<Ref<Animator>> animators_;
  // Tidied by the const accessor too, hence mutable.
  mutable std::vector<Ref<ParticleSystem>> particles_;
  size_t animatorHoles_ = 0;
  size_t animatorsUpdated_ = 0;
  size_t particlesStepped_ = 0;
  double clock_ = 0;
  double animatorClock_ = 0;
  double unscaledClock_ = 0;
  mutable size_t particleHoles_ = 0;
  // The particle systems that need stepping, sorted by enable order; a
  // system woken during the pass is stepped in it if it comes later. Plain
  // pointers: a system leaving (switched off or destroyed) clears its entry.
  struct Scheduled {
    uint64_t order;
    ParticleSystem* system;
  };
  std::vector<Scheduled> scheduled_;
  bool scheduledHoles_ = false;
  bool steppingParticles_ = false;
  size_t stepCursor_ = 0;
  uint64_t nextParticleOrder_ = 0;
  Engine* engine_ = nullptr;
  Engine::SystemId animatorSystem_ = 0, particleSystem_ = 0;
  AnimationSystem* previous_ = nullptr;
};

}  // namespace ml
