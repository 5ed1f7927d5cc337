#pragma once
#include <cstddef>
#include <vector>

#include "engine/camera/ImpulseDefinition.h"
#include "engine/core/Component.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/math/Vec3.h"

namespace ml {

// Raises camera-shake impulses that impulse listeners on virtual cameras
// pick up. A source that is disabled (or on an inactive object) raises
// nothing, and switching it off ends the shakes it raised.
class ImpulseSource : public Component, public EnabledRegistry<ImpulseSource> {
 public:
  ImpulseSource() = default;
  ~ImpulseSource() override;

  ImpulseDefinition& Definition() { return _definition; }
  const ImpulseDefinition& Definition() const { return _definition; }
  Vec3 DefaultVelocity() const { return _defaultVelocity; }
  void SetDefaultVelocity(Vec3 v) { _defaultVelocity = v; }
  // Listeners hear this source when their channel mask shares a bit with it.
  int Channel() const { return _channel; }
  void SetChannel(int channel) { _channel = channel; }

  // From this object's position, with the default velocity (scaled by
  // `force`) or a given one. False when the source is switched off.
  bool GenerateImpulse() { return GenerateImpulse(1.f); }
  bool GenerateImpulse(float force) { return GenerateImpulse(_defaultVelocity * force); }
  bool GenerateImpulse(Vec3 velocity);
  bool GenerateImpulseAt(Vec3 position, Vec3 velocity);

  // The summed shake of this source's running impulses at `listener`, for a
  // listener with `channelMask`, at game time `now`. Finished impulses are
  // dropped.
  ShakeOffset Sample(Vec3 listener, int channelMask, double now);
  size_t ActiveImpulseCount() const { return impulses_.size(); }
  void ClearImpulses() { impulses_.clear(); }

  // Enabled sources on active objects.
  static const std::vector<ImpulseSource*>& ActiveSources();

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Impulse {
    double start;
    Vec3 position;
    Vec3 velocity;
  };

  ImpulseDefinition _definition;
  Vec3 _defaultVelocity{0.f, -1.f, 0.f};
  int _channel = 1;

  std::vector<Impulse> impulses_;
};

}  // namespace ml
