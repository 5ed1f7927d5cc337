#include "game/stage/FixedScale.h"

#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {
namespace {

float Restored(float local, float world, float wanted) { return world == 0.f ? local : local / world * wanted; }

}  // namespace

void FixedScale::Fields(FieldVisitor& f) { f("defaultScale", defaultScale); }

void FixedScale::Start() { defaultScale = GetTransform().LossyScale(); }

void FixedScale::Update() {
  Transform& t = GetTransform();
  const Vec3 local = t.LocalScale();
  const Vec3 world = t.LossyScale();
  const Vec3 restored{Restored(local.x, world.x, defaultScale.x), Restored(local.y, world.y, defaultScale.y),
                      Restored(local.z, world.z, defaultScale.z)};
  // Most frames nothing above it scaled: the same scale set again would
  // only mark the whole prop for its matrices to be worked out afresh.
  if (restored.x != local.x || restored.y != local.y || restored.z != local.z) t.SetLocalScale(restored);
}

}  // namespace ml
