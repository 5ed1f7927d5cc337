/*
 * Places active children in equal cells by writing their anchors, size and position.
 * LayoutChildren collects the cells, asks GridSize for the shape, aligns the whole block in the
 * padded area and then fills it row by row. Setters, field visits and enabling or disabling
 * request a new layout instead of moving children directly.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/UiEnumNames.h"

namespace ml {

void GridLayoutGroup::Fields(FieldVisitor& f) {
  f("_cellSize", _cellSize);
  f("_spacing", _spacing);
  f("_padding", _padding);
  f("_constraint", _constraint);
  f("_constraintCount", _constraintCount);
  f("_childAlignment", _childAlignment);
  Changed();
}

void GridLayoutGroup::Awake() { RectTransform::BindPart(*this); }
void GridLayoutGroup::OnDestroy() { RectTransform::UnbindPart(*this); }

void GridLayoutGroup::GridSize(int count, Vec2 area, int& columns, int& rows) const {
  const int n = std::max(count, 1);
  const int k = std::max(_constraintCount, 1);
  switch (_constraint) {
    case GridConstraint::FixedColumnCount:
      columns = k;
      // Rounds up so a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
      // rows.
      rows = (n + k - 1) / k;
      break;
    case GridConstraint::FixedRowCount:
      rows = k;
      columns = (n + k - 1) / k;
      break;
    case GridConstraint::Flexible: {
      const float step = _cellSize.x + _spacing.x;
      // The last column needs no gap after it, hence the extra spacing: width 320 with cells of
      // 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding from losing a
      // column that fits exactly.
      const int fit = step > 0 ? int(std::floor((area.x + _spacing.x + 0.001f) / step)) : n;
      columns = std::clamp(fit, 1, n);
      rows = (n + columns - 1) / columns;
      break;
    }
  }
}

void GridLayoutGroup::LayoutChildren(RectTransform& self) {
  if (!IsEnabled()) return;
  std::vector<RectTransform*> cells;
  for (const auto& child : self.GetSceneObject().Children()) {
    if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
  }
  if (cells.empty()) return;
  const Rect rect = self.LastRect();
  const Vec2 area{rect.width - _padding.x - _padding.y, rect.height - _padding.z - _padding.w};
  int columns = 1, rows = 1;
  GridSize(int(cells.size()), area, columns, rows);
  // With fewer children than fixed columns, the block shrinks to the used ones, so alignment
  // centres what is there.
  columns = std::min(columns, int(cells.size()));
  const Vec2 block{columns * _cellSize.x + (columns - 1) * _spacing.x, rows * _cellSize.y + (rows - 1) * _spacing.y};
  // Relies on the order of TextAlignment's values, three per row: 5 gives column 2 and row 1, so
  // right and middle.
  const int col = int(_childAlignment) % 3, row = int(_childAlignment) / 3;
  // Offsets of the block from the padded area's upper-left corner.
  const float dx = (area.x - block.x) * (col * 0.5f);
  const float dy = (area.y - block.y) * (row * 0.5f);
  for (size_t i = 0; i < cells.size(); ++i) {
    RectTransform& cell = *cells[i];
    const int cx = int(i) % columns, cy = int(i) / columns;
    const Vec2 pivot = cell.Pivot();
    const float left = _padding.x + dx + cx * (_cellSize.x + _spacing.x);
    const float top = _padding.z + dy + cy * (_cellSize.y + _spacing.y);
    cell.SetAnchors({0, 1}, {0, 1});
    cell.SetSizeDelta(_cellSize);
    // Measured from the parent's upper-left corner with y up: a 100 by 100 cell at left 0, top 0
    // with a centred pivot lands at (50, -50).
    cell.SetAnchoredPosition({left + pivot.x * _cellSize.x, -(top + (1 - pivot.y) * _cellSize.y)});
  }
}

}  // namespace ml
