#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

namespace ml {

// A vertical colour gradient over the graphic on the same object, from
// `_topColor` to `_bottomColor`, multiplied into its vertex colours while
// this effect is enabled (a tab's background lights up by switching it on).
class UiGradient : public Behaviour {
 public:
  Color TopColor() const { return _topColor; }
  Color BottomColor() const { return _bottomColor; }
  void SetColors(Color top, Color bottom);
  // Shades `mesh`, laid out in `rect`.
  void Apply(const Rect& rect, UiMesh& mesh) const;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }

 private:
  void Refresh() const;

  Color _topColor = Color::White();
  Color _bottomColor = Color::White();
};

}  // namespace ml
