/*
 * Runs one particle effect: playback control, emission, per-particle motion and the data for
 * drawing. Advance is the heart of it, reached from Step, Simulate, prewarming and catching up; it
 * moves live particles, emits over the time passed and then checks whether the effect has ended. A
 * looping system can rest while quiet, in which case Rouse replays what can still be seen. Control
 * methods that depend on current particles or time must therefore rouse first. Time, emission and
 * end state live in a few flags that Restart, Stop and FinishIfDone change together.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleShape.h"
#include "engine/core/SceneObject.h"

namespace ml {
namespace {

// The lower bound on a cycle keeps Advance's loop moving, since a zero-length cycle would never
// use up the remaining time.
constexpr float MIN_DURATION = 0.05f;
// Without this bound, an endlessly repeating burst with interval 0 would stay due at the same
// moment forever.
constexpr float MIN_BURST_INTERVAL = 0.01f;
constexpr float SIMULATE_STEP = 0.02f;

// A particle's size is a single number, so the largest axis counts; absolute values keep mirrored
// objects from giving negative sizes.
float UniformScale(const Vec3& s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

// Spreads consecutive numbers over unrelated seeds (a 32-bit finaliser).
uint32_t MixSeed(uint32_t n) {
  n = (n ^ (n >> 16)) * 0x7feb352du;
  n = (n ^ (n >> 15)) * 0x846ca68bu;
  return n ^ (n >> 16);
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(MixSeed(++seedsGiven_)) {}
ParticleSystem::~ParticleSystem() {
  if (system_) system_->Remove(this);
}

void ParticleSystem::SetBudgetMultiplier(float multiplier) { budget_ = std::clamp(multiplier, 0.f, 4.f); }

// Any positive budget leaves room for at least one particle: 1000 at 0.25 gives 250, while 3 at
// 0.1 rounds to 0 and is raised to 1.
int ParticleSystem::EffectiveMaxParticles() const {
  if (budget_ <= 0 || main_.maxParticles <= 0) return 0;
  return std::max(1, static_cast<int>(std::lround(main_.maxParticles * budget_)));
}

std::vector<ParticleSystem*> ParticleSystem::Group(bool withChildren) const {
  // The cast lets const queries such as IsAlive share this list with the control methods.
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  std::vector<ParticleSystem*> all = GetComponentsInChildren<ParticleSystem>(true);
  // Inactive children do not run, but the root itself always answers.
  std::erase_if(all, [this](ParticleSystem* p) { return p != this && !p->IsActiveAndEnabled(); });
  return all;
}

// ---- control ---------------------------------------------------------------------

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Group(withChildren)) p->PlaySelf();
}

// Looping systems only: one that ends would fire its stop action late.
bool ParticleSystem::CanRest() const {
  // The speed must be finite because CatchUp multiplies and divides by it.
  return system_ && playing_ && emitting_ && !paused_ && !finishing_ && main_.looping &&
         std::isfinite(main_.simulationSpeed);
}

void ParticleSystem::SetQuiet(bool quiet) {
  if (!quiet) {
    Rouse();
    return;
  }
  // A system that cannot rest just keeps being stepped as usual.
  if (resting_ || !CanRest()) return;
  resting_ = true;
  // Rouse subtracts this reading, so both have to come from the same clock.
  restingSince_ = system_->Clock(UsesUnscaledTime());
  system_->Unschedule(this);
}

// Does nothing unless resting. PlaySelf, Stop, Pause, Simulate and Emit call it first, so that
// they act on the particles and time the effect would have had by now.
void ParticleSystem::Rouse() {
  if (!resting_) return;
  resting_ = false;
  if (system_) CatchUp(system_->Clock(UsesUnscaledTime()) - restingSince_);
  ScheduleIfNeeded();
}

// Only the last particle lifetime of the time owed can still be seen: before
// it the clock just moves on, then that stretch is played in simulation
// steps, so an effect coming into view looks as if it had kept running.
void ParticleSystem::CatchUp(double owed) {
  const double speed = main_.simulationSpeed;
  if (!(owed > 0) || !(speed > 0)) return;
  const bool emitsNothing = budget_ <= 0 || !emission_.enabled;
  // Owed and visible time are both measured before simulationSpeed. With 60 s owed, speed 2 and
  // lifetime 5, visible is 5.02 / 2 = 2.51 s; the other 57.49 s are skipped as 114.98 s of
  // playback. With no particles and nothing to emit, there is nothing to replay.
  const double visible = particles_.empty() && emitsNothing ? 0 : (main_.startLifetime.Max() + SIMULATE_STEP) / speed;
  if (owed > visible) {
    // The particles from before the rest would have outlived their lifetime by now.
    particles_.clear();
    SkipTime((owed - visible) * speed);
    owed = visible;
  }
  for (double t = 0; t < owed; t += SIMULATE_STEP)
    Advance(static_cast<float>(std::min<double>(SIMULATE_STEP, owed - t)));
}

// Moves the playback time of a looping system on without emitting: the
// delay first, then the cycles; bursts already behind the new time count as
// fired.
void ParticleSystem::SkipTime(double seconds) {
  if (delayLeft_ > 0) {
    const double d = std::min<double>(delayLeft_, seconds);
    delayLeft_ -= static_cast<float>(d);
    seconds -= d;
  }
  if (!(seconds > 0)) return;
  const double duration = std::max(MIN_DURATION, main_.duration);
  const double at = time_ + seconds;
  if (at >= duration - 1e-6) {
    // Whole cycles drop out: at 12 s with a 5 s duration, playback lands at 2 s. StartCycle runs
    // once however many cycles were skipped.
    time_ = static_cast<float>(std::fmod(at, duration));
    StartCycle();
  } else {
    time_ = static_cast<float>(at);
  }
  const float cycle = static_cast<float>(duration);
  // TakeDueBurst has no lower time limit, so bursts left uncounted here would all fire in the next
  // emission step.
  for (size_t b = 0; b < emission_.bursts.size() && b < burstsFired_.size(); ++b) {
    while (TakeDueBurst(b, time_, cycle)) {
      // counted as fired without emitting
    }
  }
}

// Counts burst b's next firing as fired when it falls at or before `until` in
// this cycle; false once none is due.
bool ParticleSystem::TakeDueBurst(size_t b, float until, float duration) {
  // Takes one firing per call, so callers loop until it returns false. A burst at 1 s with
  // interval 0.5 and 3 cycles falls due at 1, 1.5 and 2 s. With cycles at 0 it repeats until the
  // end of the duration.
  const ParticleBurst& burst = emission_.bursts[b];
  if (burst.cycles > 0 && burstsFired_[b] >= burst.cycles) return false;
  const float interval = std::max(MIN_BURST_INTERVAL, burst.repeatInterval);
  const float at = burst.time + static_cast<float>(burstsFired_[b]) * interval;
  if (at > until || (burst.cycles <= 0 && at >= duration)) return false;
  ++burstsFired_[b];
  return true;
}

void ParticleSystem::PlaySelf() {
  Rouse();
  // A paused effect resumes where it was. If only leftover particles were paused, playing_ is
  // false and the code goes on to a fresh start.
  if (paused_) {
    paused_ = false;
    ScheduleIfNeeded();
    if (playing_) return;
  }
  if (playing_) return;
  Restart();
  if (main_.prewarm && main_.looping) {
    const float total = std::max(MIN_DURATION, main_.duration);
    // The min trims the last step so that the steps add up to the total.
    for (float t = 0; t < total; t += SIMULATE_STEP) Advance(std::min(SIMULATE_STEP, total - t));
  }
  ScheduleIfNeeded();
}

void ParticleSystem::ScheduleIfNeeded() {
  if (system_ && NeedsStep()) system_->Schedule(this);
}

// Resets the clock and flags but leaves live particles alone; Simulate clears them itself when it
// restarts.
void ParticleSystem::Restart() {
  playing_ = true;
  emitting_ = true;
  finishing_ = false;
  paused_ = false;
  time_ = 0;
  delayLeft_ = std::max(0.f, main_.startDelay.Evaluate(random_));
  rateAccumulator_ = 0;
  StartCycle();
}

// The rate's fractional remainder carries across cycles, so a loop that is
// not a whole number of particles long keeps the authored rate.
void ParticleSystem::StartCycle() {
  cycleRate_ = std::max(0.f, emission_.rateOverTime.Evaluate(random_));
  // Counters match bursts by index. Loops over the bursts also check this size, because a burst
  // added during a cycle has no counter until the next one starts.
  burstsFired_.assign(emission_.bursts.size(), 0);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Group(withChildren)) {
    p->Rouse();
    // Read before the flags are cleared: finishing_ lets FinishIfDone report the stop once the
    // particles are gone, which is at once when they are cleared here.
    const bool wasRunning = p->playing_ || p->paused_;
    p->playing_ = p->emitting_ = p->paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
    p->finishing_ = wasRunning;
    p->FinishIfDone();
    p->ScheduleIfNeeded();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Group(withChildren)) {
    p->Rouse();
    // An idle system without particles has nothing to hold, so it is not marked as paused.
    if (p->playing_ || !p->particles_.empty()) p->paused_ = true;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Group(withChildren)) p->particles_.clear();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  for (ParticleSystem* p : Group(withChildren)) {
    p->Rouse();
    if (restart) {
      p->particles_.clear();
      p->Restart();
    } else if (!p->playing_) {
      p->Restart();
    }
    p->paused_ = false;
    // Advance does not look at paused_, so these steps run at once, independent of the frame.
    for (float t = 0; t < seconds; t += SIMULATE_STEP) p->Advance(std::min(SIMULATE_STEP, seconds - t));
    // Leaves the effect frozen at the simulated moment, since Step skips paused systems; playing
    // it resumes from there.
    p->paused_ = p->playing_ || !p->particles_.empty();
    p->ScheduleIfNeeded();
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (ParticleSystem* p : Group(withChildren))
    if (p->playing_ || !p->particles_.empty()) return true;
  return false;
}

// ---- simulation ----------------------------------------------------------------------

void ParticleSystem::Step(float deltaTime) {
  // finishing_ lets a stopped system through even without particles, so that one emptied by Clear
  // still reaches FinishIfDone.
  if (paused_ || (!playing_ && particles_.empty() && !finishing_)) return;
  Advance(deltaTime);
}

void ParticleSystem::Advance(float dt) {
  dt *= main_.simulationSpeed;
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  // Live particles move before new ones are emitted, so a newborn keeps age 0 and its start
  // position until the next step.
  if (!particles_.empty()) UpdateParticles(dt);
  float remaining = dt;
  if (emitting_ && delayLeft_ > 0) {
    const float d = std::min(delayLeft_, remaining);
    delayLeft_ -= d;
    remaining -= d;
  }
  const float duration = std::max(MIN_DURATION, main_.duration);
  while (emitting_ && remaining > 0 && delayLeft_ <= 0) {
    // Splits the step at the cycle's end. With duration 5, time 4.9 and 0.3 remaining, it emits up
    // to 5, starts a new cycle and emits over its first 0.2 s.
    const float step = std::min(remaining, duration - time_);
    if (CanEmit()) EmitOver(time_, time_ + step);
    time_ += step;
    remaining -= step;
    if (time_ >= duration - 1e-6f) {
      if (main_.looping) {
        time_ = 0;
        StartCycle();
      } else {
        time_ = duration;
        // Only emission ends here; playing_ stays set until FinishIfDone sees the last particle
        // gone.
        emitting_ = false;
      }
    }
  }
  FinishIfDone();
}

void ParticleSystem::EmitOver(float from, float to) {
  // At rate 10 and steps of 0.02 s each step adds 0.2, so a particle appears about every fifth
  // step. The remainder stays for the next call.
  rateAccumulator_ += cycleRate_ * budget_ * (to - from);
  const int n = static_cast<int>(std::floor(rateAccumulator_));
  rateAccumulator_ -= static_cast<float>(n);
  for (int i = 0; i < n; ++i) EmitOne();

  const float duration = std::max(MIN_DURATION, main_.duration);
  for (size_t b = 0; b < emission_.bursts.size() && b < burstsFired_.size(); ++b) {
    const ParticleBurst& burst = emission_.bursts[b];
    while (TakeDueBurst(b, to, duration)) {
      // Chance is decided for each firing. The firing is already counted, so a failed one is lost,
      // not retried.
      if (burst.probability < 1 && random_.Value() >= burst.probability) continue;
      // The budget applies before rounding: a count of 30 at budget 0.5 gives 15.
      const long count = std::lround(std::max(0.f, burst.count.Evaluate(random_)) * budget_);
      for (long i = 0; i < count; ++i) EmitOne();
    }
  }
}

void ParticleSystem::Emit(int count) {
  // Rousing first keeps the owed time from ageing the particles added below.
  Rouse();
  for (int i = 0; i < count; ++i) EmitOne();
  ScheduleIfNeeded();
}

Vec3 ParticleSystem::RenderScale() const {
  switch (main_.scalingMode) {
    case ParticleSystemScalingMode::Hierarchy: return GetTransform().LossyScale();
    case ParticleSystemScalingMode::Local: return GetTransform().LocalScale();
    // EmitOne has already put the object's scale into the positions, so applying it again when
    // drawing would double it.
    case ParticleSystemScalingMode::Shape: return Vec3::One();
  }
  return Vec3::One();
}

void ParticleSystem::EmitOne() {
  // At the cap new particles are dropped; older ones are not replaced.
  if (ParticleCount() >= EffectiveMaxParticles()) return;
  Particle p;
  // The lower bound keeps the division of age by lifetime valid.
  p.lifetime = std::max(1e-4f, main_.startLifetime.Evaluate(random_));
  const float speed = main_.startSpeed.Evaluate(random_);
  p.startSize = main_.startSize.Evaluate(random_);
  p.rotation = main_.startRotation.Evaluate(random_);
  p.startColor = main_.startColor.Evaluate(random_);
  const ParticleShapeSample s = SampleParticleShape(shape_, random_);
  if (rotationOverLifetime_.enabled) p.angularVelocity = rotationOverLifetime_.angularVelocity.Evaluate(random_);
  if (velocityOverLifetime_.enabled) {
    const float x = velocityOverLifetime_.x.Evaluate(random_);
    const float y = velocityOverLifetime_.y.Evaluate(random_);
    const float z = velocityOverLifetime_.z.Evaluate(random_);
    p.drift = {x, y, z};
  }
  // A random phase keeps particles from wandering in unison.
  if (noise_.enabled) p.noisePhase = random_.Value() * 64.f;

  const Transform& t = GetTransform();
  const bool shapeScaled = main_.scalingMode == ParticleSystemScalingMode::Shape;
  if (main_.simulationSpace == ParticleSystemSimulationSpace::Local) {
    // Stored unscaled; RenderScale applies the object's scale when drawn.
    p.position = shapeScaled ? Vec3::Scale(s.position, t.LossyScale()) : s.position;
    p.velocity = s.direction * speed;
  } else {
    // World-space particles are drawn as stored, so scale and rotation must be applied at birth.
    // Later movement of the object does not carry them along.
    const Vec3 emitScale = main_.scalingMode == ParticleSystemScalingMode::Local ? t.LocalScale() : t.LossyScale();
    p.position = t.Position() + t.Rotation() * Vec3::Scale(s.position, emitScale);
    p.velocity = t.Rotation() * (s.direction * speed);
    if (!shapeScaled) p.startSize *= UniformScale(emitScale);
  }
  // Colour and size are set for life 0 because the particle may be drawn before its first update.
  p.color = p.startColor * (colorOverLifetime_.enabled ? colorOverLifetime_.color.Evaluate(0) : Color::White());
  p.size = p.startSize * (sizeOverLifetime_.enabled ? sizeOverLifetime_.size.Evaluate(0) : 1.f);
  particles_.push_back(p);
}

void ParticleSystem::UpdateParticles(float dt) {
  const bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
  const Quat rot = GetTransform().Rotation();
  const Quat inv = Quat::Inverse(rot);
  Vec3 gravity{0, -9.81f * main_.gravityModifier, 0};
  // Local velocities live in the object's frame, so gravity is turned into that frame to keep
  // pulling down in the world.
  if (local) gravity = inv * gravity;
  const bool driftLocal = velocityOverLifetime_.space == ParticleSystemSimulationSpace::Local;
  const bool driftOn = velocityOverLifetime_.enabled;
  constexpr float TAU = 6.2831853f;

  for (Particle& p : particles_) {
    p.age += dt;
    // Expired particles are skipped here and removed together after the loop.
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    if (limitVelocity_.enabled) {
      // Drag 2 over 0.02 s keeps 0.96 of the velocity. The lower bound stops a long step from
      // reversing it.
      p.velocity *= std::max(0.f, 1.f - limitVelocity_.drag * dt);
      if (limitVelocity_.limit > 0) p.velocity = Vec3::ClampMagnitude(p.velocity, limitVelocity_.limit);
    }
    Vec3 extra;
    // Drift is rotated only when its space differs from the simulation's. It stays out of
    // p.velocity, so it neither builds up nor meets drag and the limit.
    if (driftOn) extra = driftLocal == local ? p.drift : (local ? inv * p.drift : rot * p.drift);
    if (noise_.enabled) {
      const float ph = noise_.frequency * p.age + p.noisePhase;
      // Each axis has its own rate and offset, which keeps the motion from running along a
      // straight line.
      extra += Vec3{std::sin(TAU * ph), std::sin(TAU * (ph * 1.13f + 0.37f)), std::sin(TAU * (ph * 0.87f + 0.71f))} *
               noise_.strength;
    }
    p.position += (p.velocity + extra) * dt;
    p.rotation += p.angularVelocity * dt;
    const float life = p.age / p.lifetime;
    // Computed from the start value each time; multiplying the current colour would compound it
    // step after step.
    p.color = colorOverLifetime_.enabled ? p.startColor * colorOverLifetime_.color.Evaluate(life) : p.startColor;
    p.size = sizeOverLifetime_.enabled ? p.startSize * sizeOverLifetime_.size.Evaluate(life) : p.startSize;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::FinishIfDone() {
  if (emitting_ || !particles_.empty()) return;
  // Lets the end be reported once per run. The flags are cleared before the callback, so a
  // listener that plays the effect again does not have its state overwritten.
  if (!playing_ && !finishing_) return;
  playing_ = false;
  finishing_ = false;
  OnFullyStopped();
}

void ParticleSystem::OnFullyStopped() {
  stopped.Invoke();
  switch (main_.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: GetSceneObject().SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Destroy(&GetSceneObject()); break;
  }
}

// Appends to the list without clearing it, so several systems can share one.
void ParticleSystem::CollectDrawData(std::vector<ParticleDrawData>& out) const {
  const Transform& t = GetTransform();
  const bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
  const Vec3 origin = t.Position();
  const Quat rot = t.Rotation();
  const Vec3 scale = RenderScale();
  // World-space sizes already took the scale in EmitOne.
  const float sizeScale = local ? UniformScale(scale) : 1.f;
  for (const Particle& p : particles_) {
    ParticleDrawData d;
    d.position = local ? origin + rot * Vec3::Scale(p.position, scale) : p.position;
    d.velocity = local ? rot * p.velocity : p.velocity;
    d.size = p.size * sizeScale;
    d.rotation = p.rotation;
    d.color = p.color;
    d.normalizedAge = p.age / p.lifetime;
    out.push_back(d);
  }
}

// ---- component hooks --------------------------------------------------------------------

void ParticleSystem::Fields(FieldVisitor& f) {
  f("main", main_);
  f("emission", emission_);
  f("shape", shape_);
  f("colorOverLifetime", colorOverLifetime_);
  f("sizeOverLifetime", sizeOverLifetime_);
  f("rotationOverLifetime", rotationOverLifetime_);
  f("velocityOverLifetime", velocityOverLifetime_);
  f("limitVelocityOverLifetime", limitVelocity_);
  f("noise", noise_);
}

// Copies the authored settings only; particles, playback state and the random generator stay the
// target's own.
void ParticleSystem::CopyFieldsFrom(const ParticleSystem& other) {
  main_ = other.main_;
  emission_ = other.emission_;
  shape_ = other.shape_;
  colorOverLifetime_ = other.colorOverLifetime_;
  sizeOverLifetime_ = other.sizeOverLifetime_;
  rotationOverLifetime_ = other.rotationOverLifetime_;
  velocityOverLifetime_ = other.velocityOverLifetime_;
  limitVelocity_ = other.limitVelocity_;
  noise_ = other.noise_;
}

void ParticleSystem::OnEnable() {
  // Registration comes first because PlaySelf ends by scheduling through system_.
  if (AnimationSystem* s = AnimationSystem::CurrentOrNull()) s->Add(this);
  if (main_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  if (system_) system_->Remove(this);
  // An effect switched off vanishes; switched on again it starts afresh.
  resting_ = false;
  particles_.clear();
  // Clearing the flags directly bypasses FinishIfDone, so switching an effect off neither invokes
  // stopped nor runs the stop action.
  playing_ = emitting_ = paused_ = finishing_ = false;
}

void ParticleSystem::OnDestroy() {
  if (system_) system_->Remove(this);
}

}  // namespace ml
