/*
 * Runs the enabled animators and particle systems once a frame through two engine callbacks.
 * Components join and leave through Add and Remove; leaving nulls the entry in place, so positions
 * hold while a pass walks the list, and the gaps are squeezed out before a pass starts. Particle
 * systems that need a step are also on a second list, sorted by enable order. The clocks add up
 * the frame times so that a resting component can work out what it is owed.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace ml {
namespace {
// Top of a chain: the constructor saves the system it replaces in previous_, and the destructor
// puts that one back if this one is still current.
AnimationSystem* g_current = nullptr;
}

AnimationSystem::AnimationSystem(std::filesystem::path assetRoot)
    : library_(std::move(assetRoot)), previous_(g_current) {
  g_current = this;
}

AnimationSystem::~AnimationSystem() {
  // Comes first because the engine's callbacks capture this object.
  Uninstall();
  // An animator that outlives the system would otherwise call Remove on it from its own
  // destructor.
  for (auto& a : animators_)
    if (Animator* p = a.Get()) p->system_ = nullptr;
  for (auto& s : particles_)
    if (ParticleSystem* p = s.Get()) {
      p->system_ = nullptr;
      // Schedule turns away a system whose flag is set, so a stale flag would keep it off the step
      // list of the next system it joins.
      p->scheduled_ = false;
    }
  scheduled_.clear();
  if (g_current == this) g_current = previous_;
}

AnimationSystem& AnimationSystem::Current() {
  assert(g_current && "no animation system");
  return *g_current;
}

AnimationSystem* AnimationSystem::CurrentOrNull() { return g_current; }

void AnimationSystem::Install(Engine& engine) {
  Uninstall();
  engine_ = &engine;
  animatorSystem_ = engine.AddSystem(
      FramePhase::Animators, [this] { UpdateAnimators(Time::DeltaTime()); }, ANIMATOR_ORDER);
  particleSystem_ = engine.AddSystem(
      FramePhase::Animators, [this] { UpdateParticles(Time::DeltaTime(), Time::UnscaledDeltaTime()); }, PARTICLE_ORDER);
  // Add ignores a component already listed here, so installing again after Uninstall, which leaves
  // the lists alone, adds no duplicates.
  for (Animator* a : SceneObject::FindObjectsOfType<Animator>())
    if (a->IsActiveAndEnabled()) Add(a);
  for (ParticleSystem* p : SceneObject::FindObjectsOfType<ParticleSystem>())
    if (p->IsActiveAndEnabled()) Add(p);
}

void AnimationSystem::Uninstall() {
  if (!engine_) return;
  // The stored pointer is only compared until it proves to be the current engine; otherwise there
  // is nothing to unplug.
  if (Engine::CurrentOrNull() == engine_) {
    engine_->RemoveSystem(animatorSystem_);
    engine_->RemoveSystem(particleSystem_);
  }
  engine_ = nullptr;
}

template <class T>
void AnimationSystem::Compact(std::vector<Ref<T>>& list, size_t& holes) {
  // With 10 entries, 5 removals trigger the tidy and 4 do not.
  if (holes * 2 >= list.size()) CompactAll(list, holes);
}

template <class T>
void AnimationSystem::CompactAll(std::vector<Ref<T>>& list, size_t& holes) {
  if (holes == 0) return;
  holes = 0;
  size_t out = 0;
  // Survivors move down in order: [A, null, B] becomes [A, B] and B's slot goes from 2 to 1.
  // Remove finds entries by slot, so the slot has to follow the move.
  for (size_t i = 0; i < list.size(); ++i) {
    T* p = list[i].Get();
    if (!p) continue;
    p->systemSlot_ = out;
    list[out++] = list[i];
  }
  list.resize(out);
}

void AnimationSystem::UpdateAnimators(float deltaTime) {
  Compact(animators_, animatorHoles_);
  // Index loop: a state callback may enable another animator.
  animatorClock_ += deltaTime;
  animatorsUpdated_ = 0;
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i].Get(); a && !a->resting_) {
      // A quiet animator is still updated here but left out of the count.
      animatorsUpdated_ += !a->IsQuiet();
      a->Update(deltaTime);
    }
}

void AnimationSystem::UpdateParticles(float deltaTime, float unscaledDeltaTime) {
  clock_ += deltaTime;
  unscaledClock_ += unscaledDeltaTime;
  Compact(particles_, particleHoles_);
  // Must run before the pass, since erasing entries would shift them under the cursor.
  CompactScheduled();
  // Index loop: a step may play, enable or switch off other systems.
  steppingParticles_ = true;
  particlesStepped_ = 0;
  for (stepCursor_ = 0; stepCursor_ < scheduled_.size(); ++stepCursor_) {
    ParticleSystem* p = scheduled_[stepCursor_].system;
    if (!p) continue;
    ++particlesStepped_;
    p->Step(p->UsesUnscaledTime() ? unscaledDeltaTime : deltaTime);
    // Re-read: the step may have switched it off (its entry is then null).
    p = scheduled_[stepCursor_].system;
    if (p && !p->NeedsStep()) {
      scheduled_[stepCursor_].system = nullptr;
      p->scheduled_ = false;
      scheduledHoles_ = true;
    }
  }
  steppingParticles_ = false;
}

void AnimationSystem::CompactScheduled() {
  if (!scheduledHoles_) return;
  scheduledHoles_ = false;
  std::erase_if(scheduled_, [](const Scheduled& s) { return s.system == nullptr; });
}

// Cleared entries keep their order value, so the binary search still works among them. With the
// cursor at 2, an insert at index 1 pushes the running entry to 3; the cursor follows it, so that
// system is not stepped twice and the woken one waits for the next frame.
void AnimationSystem::Schedule(ParticleSystem* p) {
  if (p->system_ != this || p->scheduled_) return;
  p->scheduled_ = true;
  const auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), p->systemOrder_,
                                   [](uint64_t order, const Scheduled& s) { return order < s.order; });
  const size_t index = static_cast<size_t>(at - scheduled_.begin());
  scheduled_.insert(at, {p->systemOrder_, p});
  // Woken by a system later in enable order: it already had its turn.
  if (steppingParticles_ && index <= stepCursor_) ++stepCursor_;
}

// Clears the entry instead of erasing it, because this can be called from inside a step.
void AnimationSystem::Unschedule(ParticleSystem* p) {
  if (!p->scheduled_) return;
  p->scheduled_ = false;
  for (Scheduled& s : scheduled_)
    if (s.system == p) {
      s.system = nullptr;
      scheduledHoles_ = true;
      return;
    }
}

const std::vector<Ref<ParticleSystem>>& AnimationSystem::ParticleSystems() const {
  // Tidies even a single gap, unlike the half-full rule of the frame updates.
  CompactAll(particles_, particleHoles_);
  return particles_;
}

size_t AnimationSystem::AnimatorCount() const {
  size_t n = 0;
  for (const auto& a : animators_) n += a.Get() != nullptr;
  return n;
}

size_t AnimationSystem::ParticleSystemCount() const {
  size_t n = 0;
  for (const auto& p : particles_) n += p.Get() != nullptr;
  return n;
}

void AnimationSystem::Add(Animator* a) {
  if (a->system_ == this) return;
  if (a->system_) a->system_->Remove(a);
  a->system_ = this;
  a->systemSlot_ = animators_.size();
  animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
  if (a->system_ != this) return;
  // Counted even if the slot check below fails.
  ++animatorHoles_;
  if (a->systemSlot_ < animators_.size() && animators_[a->systemSlot_].Unchecked() == a)
    animators_[a->systemSlot_] = nullptr;
  a->system_ = nullptr;
}

void AnimationSystem::Add(ParticleSystem* p) {
  if (p->system_ == this) return;
  if (p->system_) p->system_->Remove(p);
  p->system_ = this;
  p->systemSlot_ = particles_.size();
  // Drawn anew on each enable, so a system switched off and on again goes to the back of the
  // order.
  p->systemOrder_ = nextParticleOrder_++;
  particles_.push_back(p);
  if (p->NeedsStep()) Schedule(p);
}

void AnimationSystem::Remove(ParticleSystem* p) {
  if (p->system_ != this) return;
  Unschedule(p);
  ++particleHoles_;
  if (p->systemSlot_ < particles_.size() && particles_[p->systemSlot_].Unchecked() == p)
    particles_[p->systemSlot_] = nullptr;
  p->system_ = nullptr;
}

}  // namespace ml
