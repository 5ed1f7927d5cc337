#include "engine/camera/ImpulseSource.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Time.h"

namespace ml {
namespace {
std::vector<ImpulseSource*>& Listed() {
  static std::vector<ImpulseSource*> list;
  return list;
}
}  // namespace

ImpulseSource::~ImpulseSource() { Unlist(); }

bool ImpulseSource::GenerateImpulse(Vec3 velocity) {
  return GenerateImpulseAt(GetTransform().Position(), velocity);
}

bool ImpulseSource::GenerateImpulseAt(Vec3 position, Vec3 velocity) {
  if (!IsActiveAndEnabled()) return false;
  impulses_.push_back({Time::Now(), position, velocity});
  return true;
}

ShakeOffset ImpulseSource::Sample(Vec3 listener, int channelMask, double now) {
  // An impulse from the future belongs to an earlier run of the clock.
  std::erase_if(impulses_, [&](const Impulse& i) {
    return i.start > now || now - i.start >= _definition.Duration();
  });
  ShakeOffset sum;
  if ((channelMask & _channel) == 0) return sum;
  for (const Impulse& i : impulses_) {
    const float fade = _definition.Dissipation(Vec3::Distance(listener, i.position));
    if (fade <= 0.f) continue;
    sum += _definition.Signal(static_cast<float>(now - i.start), i.velocity) * fade;
  }
  return sum;
}

const std::vector<ImpulseSource*>& ImpulseSource::ActiveSources() { return Listed(); }

void ImpulseSource::Fields(FieldVisitor& f) {
  f("_definition", _definition);
  f("_defaultVelocity", _defaultVelocity);
  f("_channel", _channel);
}

void ImpulseSource::OnEnable() {
  if (listIndex_ != SIZE_MAX) return;
  listIndex_ = Listed().size();
  Listed().push_back(this);
}

void ImpulseSource::OnDisable() {
  impulses_.clear();
  Unlist();
}

void ImpulseSource::Unlist() {
  if (listIndex_ == SIZE_MAX) return;
  auto& list = Listed();
  list[listIndex_] = list.back();
  list[listIndex_]->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = SIZE_MAX;
}

}  // namespace ml
