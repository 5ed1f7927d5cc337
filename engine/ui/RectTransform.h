#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Rect.h"

namespace ml {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class LayoutController;
class SceneObject;

// The rectangle of a UI element, sitting next to the object's Transform.
// The rectangle is placed relative to the parent's rectangle by anchors (a
// normalized box inside the parent), a pivot, the anchored position (the
// pivot's offset from the anchor reference point) and the size delta (the
// size beyond the anchor box). The object's local position is the pivot's
// place in the parent's rectangle, so moving the Transform directly also
// moves the anchored position.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  // The object's RectTransform, added if it has none.
  static RectTransform& Require(SceneObject& object);

  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  Vec2 Pivot() const { return _pivot; }
  Vec2 SizeDelta() const { return _sizeDelta; }
  Vec2 AnchoredPosition() const;
  void SetAnchorMin(Vec2 v) { Assign(_anchorMin, v); }
  void SetAnchorMax(Vec2 v) { Assign(_anchorMax, v); }
  void SetAnchors(Vec2 min, Vec2 max) {
    Assign(_anchorMin, min);
    Assign(_anchorMax, max);
  }
  // Changing the pivot keeps the anchored position (the rect moves around it).
  void SetPivot(Vec2 v) { Assign(_pivot, v); }
  void SetSizeDelta(Vec2 v) { Assign(_sizeDelta, v); }
  void SetAnchoredPosition(Vec2 v);

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Sets the size along one axis keeping the anchors (the size delta adapts).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Stretches to the parent's whole rectangle.
  void StretchToParent();

  // The rectangle in this object's local space (origin at the pivot),
  // computed from the current parent chain.
  Rect GetRect() const;
  // Corners in world space: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vec3 out[4]) const;
  // The parent's RectTransform, if the parent has one.
  RectTransform* ParentRect() const;

  // ---- layout (UiSystem) ------------------------------------------------------
  // Places this rectangle in `parentRect` (the parent's local rect) and
  // moves the Transform to match; returns the new local rect.
  const Rect& LayoutIn(const Rect& parentRect);
  // As LayoutIn, for a rectangle whose size and place are given outright
  // (root canvases).
  const Rect& LayoutAs(const Rect& ownRect);
  const Rect& LastRect() const { return rect_; }

  // UI parts on the same object, kept here so that layout and drawing do not
  // search the component list each frame.
  Canvas* GetCanvasPart() const { return canvas_; }
  CanvasGroup* GetGroupPart() const { return group_; }
  Graphic* GetGraphicPart() const { return graphic_; }
  RectMask2D* GetMaskPart() const { return mask_; }
  const std::vector<LayoutController*>& LayoutParts() const { return layout_; }
  void AttachPart(Component* part);
  void DetachPart(Component* part);
  // For UI parts: register with (and create if needed) the object's
  // RectTransform at Awake, and leave it at OnDestroy.
  static void BindPart(Component& part);
  static void UnbindPart(Component& part);
  // The layout skips what did not change: a part whose settings place
  // rectangles calls this when they change.
  static void Relayout(const Component& part);

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  // Exact comparison: Vec2's == has a tolerance, and a tiny step still moves.
  void Assign(Vec2& field, Vec2 v) {
    if (field.x == v.x && field.y == v.y) return;
    field = v;
    Relayout(*this);
  }
  Rect ComputeRect(const Rect& parentRect, Vec2* pivotPosition) const;
  Rect ParentRectNow() const;
  void AdoptTransformMoves() const;
  Vec2 AnchorReference(const Rect& parentRect) const;

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  mutable Vec2 _anchoredPosition;
  Vec2 _sizeDelta{100.f, 100.f};
  Vec2 _pivot{0.5f, 0.5f};

  Rect rect_;
  // Anchor reference point of the last placement and the local position
  // written then; a different local position means the Transform was moved.
  mutable Vec2 anchorRef_;
  mutable Vec2 lastLocal_;
  bool placed_ = false;

  Canvas* canvas_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Graphic* graphic_ = nullptr;
  RectMask2D* mask_ = nullptr;
  std::vector<LayoutController*> layout_;
};

// Something that sets rectangles during layout: its own before the rect is
// computed (SafeArea), or its children's after (grids, pagers).
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void LayoutSelf(RectTransform&) {}
  virtual void LayoutChildren(RectTransform&) {}
};

}  // namespace ml
