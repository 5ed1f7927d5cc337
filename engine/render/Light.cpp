/*
 * Keeps the enabled lights in a list, in the order they were enabled, from which Sun takes the
 * first directional one. OnEnable adds a light once; OnDisable and the destructor both remove it
 * through Unlist, where listed_ makes a repeated call do nothing.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {
namespace {
std::vector<Light*>& Listed() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

Light::~Light() { Unlist(); }

Vec3 Light::Direction() const { return GetTransform().Forward(); }

void Light::Fields(FieldVisitor& f) {
  int type = static_cast<int>(type_);
  f("_type", type);
  // Clamped before the cast, so a type of 7 becomes 2.
  type_ = static_cast<LightType>(std::clamp(type, 0, 2));
  f("_color", _color);
  f("_intensity", _intensity);
  f("_range", _range);
  f("_spotAngle", _spotAngle);
}

void Light::OnEnable() {
  if (listed_) return;
  Listed().push_back(this);
  listed_ = true;
}

void Light::OnDisable() { Unlist(); }

void Light::Unlist() {
  if (!listed_) return;
  std::erase(Listed(), this);
  listed_ = false;
}

Light* Light::Sun() {
  // Enabling order decides among several suns, as it is stable per scene.
  for (Light* l : Listed())
    if (l->type_ == LightType::Directional) return l;
  return nullptr;
}

}  // namespace ml
