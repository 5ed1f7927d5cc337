/*
 * Turns anchors, size and pivot into a rectangle around the element's pivot and a local position
 * for its Transform. LayoutIn does this from a given parent rectangle and stores the result,
 * LayoutAs accepts a finished rectangle, and GetRect computes one on demand through the parents.
 * lastLocal_ holds the position last seen or written, so that AdoptTransformMoves can spot a move
 * made on the Transform and turn it into an anchored position. Canvases, graphics, masks and
 * layout controllers on the object are cached by AttachPart and must be unbound before they go.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace ml {

RectTransform& RectTransform::Require(SceneObject& object) {
  if (auto* rt = ExactComponent<RectTransform>(object)) return *rt;
  return *object.AddComponent<RectTransform>();
}

void RectTransform::Fields(FieldVisitor& f) {
  f("_anchorMin", _anchorMin);
  f("_anchorMax", _anchorMax);
  f("_anchoredPosition", _anchoredPosition);
  f("_sizeDelta", _sizeDelta);
  f("_pivot", _pivot);
  // Tools set fields through here, past the setters.
  Relayout(*this);
}

// Before Awake there is nothing laid out yet (and maybe no object): the
// rectangle's Awake marks it.
void RectTransform::Relayout(const Component& part) {
  if (part.IsAwoken()) part.GetTransform().MarkLayoutChanged();
}

void RectTransform::Awake() {
  Transform& t = GetTransform();
  t.SetLayoutWatch(true);
  t.MarkLayoutChanged();
  const Vec3 lp = t.LocalPosition();
  // Taking the present position as already known keeps AdoptTransformMoves from reading it as a
  // move and overwriting _anchoredPosition.
  lastLocal_ = {lp.x, lp.y};
  // Parts that woke before this component found it already; pick up any
  // that were attached to the object while it was a template.
  for (const auto& c : GetSceneObject().Components()) AttachPart(c.get());
}

void RectTransform::OnDestroy() {
  Transform& t = GetTransform();
  t.MarkLayoutChanged();
  t.SetLayoutWatch(false);
}

RectTransform* RectTransform::ParentRect() const {
  Transform* parent = GetTransform().Parent();
  return parent ? ExactComponent<RectTransform>(parent->GetSceneObject()) : nullptr;
}

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const Vec2 lo = parentRect.PointAt(_anchorMin);
  const Vec2 hi = parentRect.PointAt(_anchorMax);
  return lo + Vec2::Scale(hi - lo, _pivot);
}

// The rectangle is relative to the pivot. With a parent x span of -100..100, anchors 0 and 1,
// _sizeDelta -20 and pivot 0.5, the width is 180 and x is -90. When both anchors coincide,
// _sizeDelta is the size itself.
Rect RectTransform::ComputeRect(const Rect& parentRect, Vec2* pivotPosition) const {
  const Vec2 lo = parentRect.PointAt(_anchorMin);
  const Vec2 hi = parentRect.PointAt(_anchorMax);
  const Vec2 size = (hi - lo) + _sizeDelta;
  if (pivotPosition) *pivotPosition = lo + Vec2::Scale(hi - lo, _pivot) + _anchoredPosition;
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRectNow() const {
  if (const RectTransform* p = ParentRect()) return p->GetRect();
  // Without a parent rectangle every anchor falls on the origin.
  return {};
}

Rect RectTransform::GetRect() const {
  // A root screen-space canvas takes its size from the canvas, centred on the origin; its anchors
  // play no part.
  if (canvas_ && canvas_->IsRootCanvas() && canvas_->IsScreenSpace()) {
    const Vec2 size = canvas_->RootSize();
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  }
  AdoptTransformMoves();
  return ComputeRect(ParentRectNow(), nullptr);
}

void RectTransform::AdoptTransformMoves() const {
  const Vec3 lp = GetTransform().LocalPosition();
  // Exact comparison works because lastLocal_ keeps the same floats that were written to the
  // Transform.
  if (lp.x == lastLocal_.x && lp.y == lastLocal_.y) return;
  // Once placed, the position was written against anchorRef_, so the move is measured from there;
  // a fresh reference would mix in changes of the parent's size.
  const Vec2 ref = placed_ ? anchorRef_ : AnchorReference(ParentRectNow());
  _anchoredPosition = Vec2{lp.x, lp.y} - ref;
  lastLocal_ = {lp.x, lp.y};
}

Vec2 RectTransform::AnchoredPosition() const {
  AdoptTransformMoves();
  return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (v.x != _anchoredPosition.x || v.y != _anchoredPosition.y) Relayout(*this);
  _anchoredPosition = v;
  anchorRef_ = AnchorReference(ParentRectNow());
  const Vec2 p = anchorRef_ + v;
  Transform& t = GetTransform();
  const Vec3 lp = t.LocalPosition();
  if (lp.x != p.x || lp.y != p.y) t.SetLocalPosition({p.x, p.y, lp.z});
  // Recorded so that this write isn't taken for an outside move later.
  lastLocal_ = p;
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vec2::Scale(_sizeDelta, _pivot); }

Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + Vec2::Scale(_sizeDelta, Vec2::One() - _pivot); }

// Moves the lower-left corner and leaves the upper-right one in place. With position 10,
// _sizeDelta 40 and pivot 0.5 the offsets are -10 and 30; setting the minimum to 0 gives
// _sizeDelta 30 and position 15, so the maximum is still 30.
void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 offset = v - OffsetMin();
  Assign(_sizeDelta, _sizeDelta - offset);
  SetAnchoredPosition(_anchoredPosition + Vec2::Scale(offset, Vec2::One() - _pivot));
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - OffsetMax();
  Assign(_sizeDelta, _sizeDelta + offset);
  SetAnchoredPosition(_anchoredPosition + Vec2::Scale(offset, _pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = ParentRectNow();
  const int i = axis == Axis::Horizontal ? 0 : 1;
  // The anchors already span part of the parent, and _sizeDelta holds only the difference: parent
  // width 200, anchors 0.25 and 0.75 and size 150 give 50.
  const float anchorSpan = (parent.Size()[i]) * (_anchorMax[i] - _anchorMin[i]);
  Vec2 sizeDelta = _sizeDelta;
  sizeDelta[i] = size - anchorSpan;
  Assign(_sizeDelta, sizeDelta);
}

void RectTransform::StretchToParent() {
  SetAnchors(Vec2::Zero(), Vec2::One());
  Assign(_sizeDelta, Vec2::Zero());
  // Comes after the anchors, because the Transform position is worked out from them.
  SetAnchoredPosition(Vec2::Zero());
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  const Rect r = GetRect();
  const Mat4& m = GetTransform().LocalToWorldMatrix();
  // Corners run from lower left through upper left and upper right to lower right.
  out[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
  out[1] = m.MultiplyPoint3x4({r.x, r.YMax(), 0});
  out[2] = m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0});
  out[3] = m.MultiplyPoint3x4({r.XMax(), r.y, 0});
}

const Rect& RectTransform::LayoutIn(const Rect& parentRect) {
  // Controllers go first, so that size changes they make here enter ComputeRect below.
  for (LayoutController* c : layout_) c->LayoutSelf(*this);
  // Must precede the new anchorRef_, since a pending move is measured from the old one.
  AdoptTransformMoves();
  Vec2 pivotPos;
  rect_ = ComputeRect(parentRect, &pivotPos);
  anchorRef_ = AnchorReference(parentRect);
  placed_ = true;
  Transform& t = GetTransform();
  const Vec3 lp = t.LocalPosition();
  if (lp.x != pivotPos.x || lp.y != pivotPos.y) t.SetLocalPosition({pivotPos.x, pivotPos.y, lp.z});
  lastLocal_ = pivotPos;
  return rect_;
}

const Rect& RectTransform::LayoutAs(const Rect& ownRect) {
  rect_ = ownRect;
  const Vec3 lp = GetTransform().LocalPosition();
  lastLocal_ = {lp.x, lp.y};
  // The Transform stays where it is, so the reference is derived backwards from it; later moves
  // then convert to anchored positions consistently.
  anchorRef_ = lastLocal_ - _anchoredPosition;
  placed_ = true;
  return rect_;
}

void RectTransform::AttachPart(Component* part) {
  Relayout(*this);
  if (auto* c = dynamic_cast<Canvas*>(part)) canvas_ = c;
  if (auto* g = dynamic_cast<CanvasGroup*>(part)) group_ = g;
  if (auto* g = dynamic_cast<Graphic*>(part)) {
    // The first graphic attached keeps the slot, whereas a later canvas, group or mask replaces
    // the earlier one.
    if (!graphic_ || graphic_ == g) graphic_ = g;
  }
  if (auto* m = dynamic_cast<RectMask2D*>(part)) mask_ = m;
  if (auto* l = dynamic_cast<LayoutController*>(part)) {
    // A part can arrive twice, by BindPart and by the sweep in Awake, and must not lay out twice.
    if (std::find(layout_.begin(), layout_.end(), l) == layout_.end()) layout_.push_back(l);
  }
}

void RectTransform::BindPart(Component& part) { Require(part.GetSceneObject()).AttachPart(&part); }

void RectTransform::UnbindPart(Component& part) {
  // Looks the component up without Require, so that removing a part never adds a RectTransform.
  if (auto* rt = ExactComponent<RectTransform>(part.GetSceneObject())) rt->DetachPart(&part);
}

void RectTransform::DetachPart(Component* part) {
  Relayout(*this);
  if (canvas_ == part) canvas_ = nullptr;
  if (group_ == part) group_ = nullptr;
  if (graphic_ == part) graphic_ = nullptr;
  if (mask_ == part) mask_ = nullptr;
  if (auto* l = dynamic_cast<LayoutController*>(part)) std::erase(layout_, l);
}

}  // namespace ml
