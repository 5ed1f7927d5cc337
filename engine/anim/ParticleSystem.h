#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/anim/ParticleModules.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/loop/RandomGenerator.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace ml {

class AnimationSystem;

struct Particle {
  Vec3 position;  // in the simulation space
  Vec3 velocity;
  Vec3 drift;  // velocity over lifetime, in its module's space
  float age = 0;
  float lifetime = 1;
  float startSize = 1, size = 1;
  Color startColor = Color::White(), color = Color::White();
  float rotation = 0, angularVelocity = 0;  // degrees
  float noisePhase = 0;
};

// One particle as the renderer needs it: world space, final size and colour.
struct ParticleDrawData {
  Vec3 position;
  Vec3 velocity;
  float size;
  float rotation;
  Color color;
  float normalizedAge;
};

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// Particle state and simulation (drawing is the renderer's). The animation
// system steps every enabled one each frame. Play, Stop, Pause, Clear and
// Simulate act on the particle systems below this object too unless told
// otherwise, so an effect made of several systems is driven through its root.
class ParticleSystem final : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  ParticleMainModule& Main() { return main_; }
  const ParticleMainModule& Main() const { return main_; }
  ParticleEmissionModule& Emission() { return emission_; }
  ParticleShapeModule& Shape() { return shape_; }
  ParticleColorOverLifetimeModule& ColorOverLifetime() { return colorOverLifetime_; }
  ParticleSizeOverLifetimeModule& SizeOverLifetime() { return sizeOverLifetime_; }
  ParticleRotationOverLifetimeModule& RotationOverLifetime() { return rotationOverLifetime_; }
  ParticleVelocityOverLifetimeModule& VelocityOverLifetime() { return velocityOverLifetime_; }
  ParticleLimitVelocityModule& LimitVelocityOverLifetime() { return limitVelocity_; }
  ParticleNoiseModule& Noise() { return noise_; }

  // Starts from the beginning when stopped; resumes when paused; nothing
  // when already playing.
  void Play(bool withChildren = true);
  // Ends emission; live particles finish their lives unless cleared.
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Freezes the particles and the playback time until Play.
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Fast-forwards `seconds` (from the start when `restart`), then pauses.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsEmitting() const { return emitting_ && !paused_; }
  bool IsStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  // Emitting or with live particles (here or, with children, below).
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float PlaybackTime() const { return time_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  // The live particles in world space.
  void CollectDrawData(std::vector<ParticleDrawData>& out) const;

  // One frame of simulation (the animation system calls this).
  void Step(float deltaTime);
  bool UsesUnscaledTime() const { return main_.useUnscaledTime; }

  // Restarts this system's own random stream: the same seed plays the same
  // effect. Every system is seeded when made, from a fixed sequence.
  void SetRandomSeed(uint32_t seed) { random_.Seed(seed); }

  // Far from the camera a looping system rests: neither stepped nor drawn.
  // Woken, or on any control call, it plays the time it owes (the part of it
  // that can still show), so it looks as if it had kept running. Systems that
  // end by themselves keep running.
  void SetQuiet(bool quiet);
  bool IsResting() const { return resting_; }

  // Raised when the system has stopped and its last particle died.
  Event<> stopped;

  // Quality budget: scales every system's particle cap, emission rate and
  // burst counts (1 = as authored, 0 = no particles).
  static void SetBudgetMultiplier(float multiplier);
  static float BudgetMultiplier() { return budget_; }
  int EffectiveMaxParticles() const;

  void Fields(FieldVisitor& f) override;
  // Copies what Fields lists in one go (the modules hold plain values
  // only); cloning a template takes this path.
  void CopyFieldsFrom(const ParticleSystem& other);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AnimationSystem;
  std::vector<ParticleSystem*> Group(bool withChildren) const;
  void PlaySelf();
  void Restart();
  void StartCycle();
  void Advance(float dt);
  // With no budget the rate adds nothing, so only bursts are left to run:
  // they still count their cycles (and draw their chances), which keeps
  // their timing when the budget comes back.
  bool CanEmit() const { return emission_.enabled && (budget_ > 0 || !emission_.bursts.empty()); }
  void EmitOver(float from, float to);
  bool TakeDueBurst(size_t b, float until, float duration);
  void EmitOne();
  void UpdateParticles(float dt);
  void FinishIfDone();
  void OnFullyStopped();
  Vec3 RenderScale() const;
  // Whether a step has anything to do: playing, finishing or with live
  // particles, and not paused.
  bool NeedsStep() const { return !paused_ && !resting_ && (playing_ || finishing_ || !particles_.empty()); }
  bool CanRest() const;
  // Ends a rest, catching the playback time up.
  void Rouse();
  void CatchUp(double owedSeconds);
  void SkipTime(double seconds);
  // Called after every change that can make NeedsStep true.
  void ScheduleIfNeeded();

  ParticleMainModule main_;
  ParticleEmissionModule emission_;
  ParticleShapeModule shape_;
  ParticleColorOverLifetimeModule colorOverLifetime_;
  ParticleSizeOverLifetimeModule sizeOverLifetime_;
  ParticleRotationOverLifetimeModule rotationOverLifetime_;
  ParticleVelocityOverLifetimeModule velocityOverLifetime_;
  ParticleLimitVelocityModule limitVelocity_;
  ParticleNoiseModule noise_;

  // Effects draw from a stream of their own, never from the rules' shared
  // one: the quality's emission, or an effect resting out of view, must not
  // change the game that is dealt.
  RandomGenerator random_;
  std::vector<Particle> particles_;
  bool playing_ = false, paused_ = false, emitting_ = false, finishing_ = false;
  float time_ = 0, delayLeft_ = 0, rateAccumulator_ = 0, cycleRate_ = 0;
  std::vector<int> burstsFired_;

  AnimationSystem* system_ = nullptr;
  size_t systemSlot_ = 0;
  uint64_t systemOrder_ = 0;
  bool scheduled_ = false;
  bool resting_ = false;
  double restingSince_ = 0;
  static inline float budget_ = 1;
  static inline uint32_t seedsGiven_ = 0;
};

}  // namespace ml
