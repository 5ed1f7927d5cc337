#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec4.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace ml {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Arranges the active children in a grid of equal cells, row by row from
// the upper left: as many columns as fit (or a fixed count of columns or
// rows), the block aligned inside the padded rectangle.
class GridLayoutGroup final : public Component, public LayoutController {
 public:
  Vec2 CellSize() const { return _cellSize; }
  void SetCellSize(Vec2 s) {
    _cellSize = s;
    Changed();
  }
  Vec2 Spacing() const { return _spacing; }
  void SetSpacing(Vec2 s) {
    _spacing = s;
    Changed();
  }
  // Left, right, top, bottom.
  Vec4 Padding() const { return _padding; }
  void SetPadding(Vec4 p) {
    _padding = p;
    Changed();
  }
  GridConstraint Constraint() const { return _constraint; }
  void SetConstraint(GridConstraint c) {
    _constraint = c;
    Changed();
  }
  int ConstraintCount() const { return _constraintCount; }
  void SetConstraintCount(int n) {
    _constraintCount = n < 1 ? 1 : n;
    Changed();
  }
  TextAlignment ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAlignment a) {
    _childAlignment = a;
    Changed();
  }

  // Columns and rows for `count` children in a rectangle of that width and height.
  void GridSize(int count, Vec2 area, int& columns, int& rows) const;

  void LayoutChildren(RectTransform& self) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }
  void OnDestroy() override;

 private:
  void Changed() { RectTransform::Relayout(*this); }
  Vec2 _cellSize{100, 100};
  Vec2 _spacing;
  Vec4 _padding;
  GridConstraint _constraint = GridConstraint::Flexible;
  int _constraintCount = 2;
  TextAlignment _childAlignment = TextAlignment::UpperLeft;
};

}  // namespace ml
