#pragma once
#include "engine/math/Vec4.h"
#include "engine/ui/Graphic.h"

namespace ml {

// A plain-coloured rectangle with rounded corners of their own radii (a tab
// rounds its top corners only), drawn from quads and hit only inside its
// outline. Radii are in UI units and shrink to fit a small rectangle.
class ShapedImage : public Graphic {
 public:
  static constexpr int SEGMENTS_PER_CORNER = 8;

  ShapedImage() : Graphic(true) {}

  // Upper left, upper right, lower right, lower left.
  Vec4 CornerRadii() const { return _cornerRadii; }
  void SetCornerRadii(Vec4 radii);

  bool HitTest(Vec2 localPoint, const Rect& rect) const override;
  void Fields(FieldVisitor& f) override;

 protected:
  void Populate(const Rect& rect, UiMesh& mesh) override;

 private:
  // The radii scaled down so that neighbouring corners never overlap.
  Vec4 FittedRadii(const Rect& rect) const;

  Vec4 _cornerRadii{24, 24, 24, 24};
};

}  // namespace ml
