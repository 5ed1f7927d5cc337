/*
 * Caches an element's geometry with the rectangle it was built for, and lets the derived class
 * refill it through Populate when that rectangle, a setter or NeedsRebuild calls for it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGradient.h"

namespace ml {

void Graphic::Fields(FieldVisitor& f) {
  f("_color", _color);
  f("_raycastTarget", _raycastTarget);
  dirty_ = true;
}

void Graphic::Awake() { RectTransform::BindPart(*this); }
void Graphic::OnDestroy() { RectTransform::UnbindPart(*this); }

void Graphic::SetColor(Color c) {
  if (c == _color) return;
  _color = c;
  dirty_ = true;
}

void Graphic::SetAlpha(float a) {
  Color c = _color;
  c.a = a;
  SetColor(c);
}

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Require(GetSceneObject()); }

const UiMesh& Graphic::MeshFor(const Rect& rect) {
  if (dirty_ || !(rect == meshRect_) || NeedsRebuild()) {
    mesh_.Clear();
    Populate(rect, mesh_);
    // The gradient works on the finished vertices and its result is cached with them, so a change
    // to it shows at the next rebuild.
    if (const auto* gradient = GetSceneObject().GetComponent<UiGradient>(); gradient && gradient->IsEnabled())
      gradient->Apply(rect, mesh_);
    meshRect_ = rect;
    dirty_ = false;
  }
  return mesh_;
}

}  // namespace ml
