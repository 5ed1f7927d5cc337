#include "engine/ui/UiLayoutPass.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvasOrder.h"

namespace ml {
namespace {

// A screen-space root canvas sits at the screen's centre, one UI unit
// being ScaleFactor() pixels, so world space under it is screen pixels.
void PlaceScreenRoot(Canvas& canvas, RectTransform& rt) {
  const Vec2 screen = CanvasScaler::ScreenSize();
  const float scale = canvas.ScaleFactor();
  Transform& t = canvas.GetTransform();
  const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
  if (!(t.Position() == centre)) t.SetPosition(centre);
  if (!(t.Rotation() == Quat::Identity())) t.SetRotation(Quat::Identity());
  const Vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vec3::One();
  const Vec3 local{scale / parentScale.x, scale / parentScale.y, scale / parentScale.z};
  if (!(t.LocalScale() == local)) t.SetLocalScale(local);
  rt.SetPivot({0.5f, 0.5f});
  if (rt.GetCanvasPart() != &canvas) {
    rt.LayoutAs(rt.GetRect());
    return;
  }
  // GetRect's root-canvas case, with the scale already at hand.
  const Vec2 size = scale > 0 ? screen / scale : screen;
  rt.LayoutAs({-0.5f * size.x, -0.5f * size.y, size.x, size.y});
}

bool Skipped(const SceneObject& child) { return !child.ActiveSelf() || child.IsDestroyRequested(); }

bool SameRect(const Rect& a, const Rect& b) { return a == b; }

}  // namespace

void UiLayoutPass::Run() {
  const bool everything = ScreenChanged() || !valid_;
  valid_ = true;
  RefreshRoots();
  for (Root& r : roots_) {
    const bool shown = UiCanvasOrder::IsShown(*r.canvas);
    const bool wasRoot = std::exchange(r.laidOut, shown);
    if (shown) LayoutRoot(*r.canvas, *r.rect, everything || !wasRoot);
  }
}

// The safe area and the screen size reach rectangles through SafeArea and
// the root sizes, which carry no marks.
bool UiLayoutPass::ScreenChanged() {
  const Platform* p = Platform::CurrentOrNull();
  const Vec2 screen = p ? p->ScreenSize() : Vec2{};
  const ScreenRect safe = p ? p->SafeArea() : ScreenRect{};
  const bool changed = p != platform_ || screen.x != screen_.x || screen.y != screen_.y || safe.x != safe_.x ||
                       safe.y != safe_.y || safe.width != safe_.width || safe.height != safe_.height;
  platform_ = p;
  screen_ = screen;
  safe_ = safe;
  return changed;
}

void UiLayoutPass::RefreshRoots() {
  const World* world = World::CurrentOrNull();
  if (world && world == world_ && world->StructureVersion() == structure_ && Canvas::ListVersion() == canvases_) return;
  // Which canvases the last run laid out outlives the rebuild: a root
  // that stays one is not laid out afresh.
  std::vector<const Canvas*> laidOut;
  for (const Root& r : roots_)
    if (r.laidOut) laidOut.push_back(r.canvas);
  std::sort(laidOut.begin(), laidOut.end());
  roots_.clear();
  for (Canvas* c : UiCanvasOrder::RootCanvases())
    roots_.push_back(
        {c, &RectTransform::Require(c->GetSceneObject()), std::binary_search(laidOut.begin(), laidOut.end(), c)});
  // Taken after Require, whose own additions are in the list already.
  world_ = world;
  structure_ = world ? world->StructureVersion() : 0;
  canvases_ = Canvas::ListVersion();
}

void UiLayoutPass::LayoutRoot(Canvas& root, RectTransform& rt, bool everything) {
  const Rect before = rt.LastRect();
  // These are roots already, so their own mode is the one that counts.
  if (root.OwnRenderMode() != RenderMode::WorldSpace) {
    PlaceScreenRoot(root, rt);
  } else {
    const Vec2 size = rt.SizeDelta();
    const Vec2 pivot = rt.Pivot();
    rt.LayoutAs({-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
  }
  const bool resized = everything || !SameRect(before, rt.LastRect());
  if (resized || rt.GetTransform().LayoutChanged()) LayoutChildren(rt, resized, everything);
}

void UiLayoutPass::LayoutNode(RectTransform& rt, const Rect& parentRect, bool everything) {
  const Rect before = rt.LastRect();
  rt.LayoutIn(parentRect);
  const bool resized = everything || !SameRect(before, rt.LastRect());
  if (resized || rt.GetTransform().LayoutChanged()) LayoutChildren(rt, resized, everything);
}

void UiLayoutPass::LayoutChildren(RectTransform& parent, bool allChildren, bool everything) {
  for (LayoutController* c : parent.LayoutParts()) c->LayoutChildren(parent);
  const Rect& rect = parent.LastRect();
  for (const auto& child : parent.GetSceneObject().Children()) {
    if (Skipped(*child)) continue;
    // An unmarked child of an unchanged rectangle has nothing new below it.
    if (!allChildren && !child->GetTransform().LayoutChanged()) continue;
    if (RectTransform* rt = ExactComponent<RectTransform>(*child)) LayoutNode(*rt, rect, everything);
  }
  Settle(parent);
}

// Clears the mark unless a shown child is still marked (moved during this
// run by someone else's layout): the marks must keep leading to it. Hidden
// children keep theirs for when they are shown again.
void UiLayoutPass::Settle(RectTransform& rt) {
  Transform& t = rt.GetTransform();
  if (!t.LayoutChanged()) return;
  for (const auto& child : rt.GetSceneObject().Children()) {
    const Transform& ct = child->GetTransform();
    if (ct.LayoutWatched() && ct.LayoutChanged() && !Skipped(*child)) return;
  }
  t.ClearLayoutChanged();
}

}  // namespace ml
