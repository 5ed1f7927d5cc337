#include "engine/ui/UiLayoutPass.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvasOrder.h"

namespace ml::UiLayoutPass {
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
  rt.LayoutAs(rt.GetRect());
}

}  // namespace

void LayoutChildren(RectTransform& parent) {
  for (LayoutController* c : parent.LayoutParts()) c->LayoutChildren(parent);
  const Rect& rect = parent.LastRect();
  for (const auto& child : parent.GetSceneObject().Children()) {
    if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
    RectTransform* rt = ExactComponent<RectTransform>(*child);
    if (!rt) continue;
    rt->LayoutIn(rect);
    LayoutChildren(*rt);
  }
}

namespace {

void LayoutRoot(Canvas& root, bool screenSpace) {
  RectTransform& rt = RectTransform::Require(root.GetSceneObject());
  if (screenSpace) {
    PlaceScreenRoot(root, rt);
  } else {
    const Vec2 size = rt.SizeDelta();
    const Vec2 pivot = rt.Pivot();
    rt.LayoutAs({-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
  }
  LayoutChildren(rt);
}

}  // namespace

void LayoutCanvas(Canvas& root) { LayoutRoot(root, root.IsScreenSpace()); }

void LayoutAll() {
  // These are roots already, so their own mode is the one that counts.
  for (Canvas* c : UiCanvasOrder::RootCanvases()) LayoutRoot(*c, c->OwnRenderMode() != RenderMode::WorldSpace);
}

}  // namespace ml::UiLayoutPass
