/*
 * Tints a mesh by height, multiplying each vertex colour by a blend of the two colours; colour
 * changes make the graphic on the same object refresh its vertices.
 */
#include "engine/ui/UiGradient.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace ml {

void UiGradient::Fields(FieldVisitor& f) {
  f("_topColor", _topColor);
  f("_bottomColor", _bottomColor);
}

void UiGradient::SetColors(Color top, Color bottom) {
  _topColor = top;
  _bottomColor = bottom;
  Refresh();
}

void UiGradient::Refresh() const {
  if (Graphic* graphic = GetSceneObject().GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void UiGradient::Apply(const Rect& rect, UiMesh& mesh) const {
  // Keeps the division below finite for a rectangle of zero height.
  const float height = std::max(rect.height, 1e-4f);
  for (UiVertex& v : mesh.vertices) {
    // With y -50 and height 100, a vertex at 25 gets 0.75.
    const float t = std::clamp((v.position.y - rect.y) / height, 0.f, 1.f);
    const Color shade = Color::LerpUnclamped(_bottomColor, _topColor, t);
    v.color = {v.color.r * shade.r, v.color.g * shade.g, v.color.b * shade.b, v.color.a * shade.a};
  }
}

}  // namespace ml
