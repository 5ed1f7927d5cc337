/*
 * Sums the shake heard at this object's position and lays it over a copy of a shot.
 */
#include "engine/camera/ImpulseListener.h"

#include "engine/camera/ImpulseSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

ShakeOffset ImpulseListener::Sample() const {
  ShakeOffset sum;
  // Source->Sample also drops finished impulses, so a silent listener skips that work too.
  if (!IsActiveAndEnabled() || _gain == 0.f) return sum;
  const Vec3 at = GetTransform().Position();
  const double now = Time::Now();
  for (ImpulseSource* source : ImpulseSource::ActiveSources()) sum += source->Sample(at, _channelMask, now);
  return sum * _gain;
}

CameraState ImpulseListener::Apply(const CameraState& shot) const {
  const ShakeOffset shake = Sample();
  CameraState out = shot;
  out.position += shake.position;
  // Multiplied on the right, the shake turns the shot about its own axes, while the displacement
  // above is in world axes.
  out.rotation = (shot.rotation * Quat::Euler(shake.rotation)).Normalized();
  return out;
}

void ImpulseListener::Fields(FieldVisitor& f) {
  f("_channelMask", _channelMask);
  f("_gain", _gain);
}

}  // namespace ml
