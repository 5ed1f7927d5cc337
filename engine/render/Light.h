#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace ml {

enum class LightType { Directional, Point, Spot };

// A light of the scene. The renderer uses the first enabled directional
// light as its sun: it shines along its transform's forward axis.
class Light : public Component {
 public:
  LightType Type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  ml::Color Color() const { return _color; }
  void SetColor(ml::Color c) { _color = c; }
  float Intensity() const { return _intensity; }
  void SetIntensity(float i) { _intensity = i; }
  // Point and spot lights (stage props); the forward renderer ignores them.
  float Range() const { return _range; }
  void SetRange(float r) { _range = r; }
  float SpotAngle() const { return _spotAngle; }
  void SetSpotAngle(float a) { _spotAngle = a; }

  // World direction the light travels in.
  Vec3 Direction() const;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

  // The first enabled directional light on an active object, or null.
  static Light* Sun();

 private:
  void Unlist();
  LightType type_ = LightType::Directional;
  ml::Color _color{1.f, 0.96f, 0.9f};
  float _intensity = 1.f;
  float _range = 10.f;
  float _spotAngle = 30.f;
  bool listed_ = false;
};

}  // namespace ml
