#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMesh.h"

namespace ml {

class RectTransform;

// Base of everything the UI draws: a colour, whether it takes pointer hits,
// and its geometry for a given rectangle (rebuilt only when something
// changed).
class Graphic : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color c);
  float Alpha() const { return _color.a; }
  void SetAlpha(float a);
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }

  RectTransform& GetRectTransform() const;
  // The geometry for `rect` (the element's local rectangle).
  const UiMesh& MeshFor(const Rect& rect);
  virtual UiTexture MainTexture() const { return {}; }
  // Whether a point in local space hits this graphic.
  virtual bool HitTest(Vec2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }
  // Forces the geometry to be rebuilt at the next draw.
  void SetVerticesDirty() { dirty_ = true; }

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  explicit Graphic(bool raycastTarget = true) : _raycastTarget(raycastTarget) {}
  virtual void Populate(const Rect& rect, UiMesh& mesh) = 0;
  // Geometry that depends on more than the rect and the setters (a font
  // atlas that grew) asks for a rebuild here.
  virtual bool NeedsRebuild() const { return false; }

  Color _color = Color::White();
  bool _raycastTarget;

 private:
  UiMesh mesh_;
  Rect meshRect_;
  bool dirty_ = true;
};

}  // namespace ml
