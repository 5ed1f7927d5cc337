/*
 * Keeps the running impulses of one source and sums their shake on request. GenerateImpulseAt is
 * where they are added; Sample, ClearImpulses and OnDisable remove them.
 */
#include "engine/camera/ImpulseSource.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {
ImpulseSource::~ImpulseSource() = default;

bool ImpulseSource::GenerateImpulse(Vec3 velocity) { return GenerateImpulseAt(GetTransform().Position(), velocity); }

bool ImpulseSource::GenerateImpulseAt(Vec3 position, Vec3 velocity) {
  if (!IsActiveAndEnabled()) return false;
  // The position is fixed at this moment, so a source that moves on leaves its shake behind.
  impulses_.push_back({Time::Now(), position, velocity});
  return true;
}

ShakeOffset ImpulseSource::Sample(Vec3 listener, int channelMask, double now) {
  // An impulse from the future belongs to an earlier run of the clock.
  std::erase_if(impulses_, [&](const Impulse& i) { return i.start > now || now - i.start >= _definition.Duration(); });
  ShakeOffset sum;
  // Comes after the clean-up, so a listener on another channel still drops finished impulses. Mask
  // 6 hears channels 2 and 4 but not 1.
  if ((channelMask & _channel) == 0) return sum;
  for (const Impulse& i : impulses_) {
    const float fade = _definition.Dissipation(Vec3::Distance(listener, i.position));
    if (fade <= 0.f) continue;
    // Subtracting as doubles before narrowing keeps a short age precise even when the clock is
    // large.
    sum += _definition.Signal(static_cast<float>(now - i.start), i.velocity) * fade;
  }
  return sum;
}

const std::vector<ImpulseSource*>& ImpulseSource::ActiveSources() { return Enabled(); }

void ImpulseSource::Fields(FieldVisitor& f) {
  f("_definition", _definition);
  f("_defaultVelocity", _defaultVelocity);
  f("_channel", _channel);
}

void ImpulseSource::OnEnable() { List(); }

void ImpulseSource::OnDisable() {
  impulses_.clear();
  Unlist();
}

}  // namespace ml
