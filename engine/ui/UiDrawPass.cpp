/*
 * Build empties the list, then opens a canvas for each sort group, walks its rectangles and closes
 * it again. Walk holds the target list and the matrix into the canvas's drawing space, while the
 * group state and the clip travel down the recursion as arguments. Layout has to run first,
 * because positions come from LastRect.
 */
#include "engine/ui/UiDrawPass.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvasOrder.h"
#include "engine/ui/UiDrawList.h"

namespace ml::UiDrawPass {
namespace {

struct Walk {
  UiDrawList& list;
  bool worldSpace;
  Mat4 worldToCanvas;

  Mat4 ToCanvas(const RectTransform& rt) const {
    const Mat4& m = rt.GetTransform().LocalToWorldMatrix();
    return worldSpace ? worldToCanvas * m : m;
  }

  void DrawGraphic(RectTransform& rt, Graphic& g, float alpha, const Rect* clip) const {
    const UiMesh& mesh = g.MeshFor(rt.LastRect());
    if (mesh.vertices.empty()) return;
    const Mat4 m = ToCanvas(rt);
    const UiTexture texture = g.MainTexture();
    UiVertex quad[4];
    // A trailing incomplete quad is dropped: with 6 vertices only the first 4 are drawn.
    for (size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
      bool visible = false;
      for (int k = 0; k < 4; ++k) {
        const UiVertex& v = mesh.vertices[i + k];
        const Vec3 p = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
        quad[k] = {{p.x, p.y}, v.uv, v.color};
        quad[k].color.a *= alpha;
        visible = visible || quad[k].color.a > 0;
      }
      // One corner with alpha above zero keeps the quad, so a fade to transparent still draws.
      if (visible) list.AddQuad(texture, quad, clip);
    }
  }

  Rect MaskRect(const RectTransform& rt) const {
    const Rect r = rt.LastRect();
    const Mat4 m = ToCanvas(rt);
    // The clip is the axis-aligned box around the transformed corners, so a 10 by 10 mask turned
    // 45 degrees clips to about 14.1 by 14.1.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    const Vec2 corners[4] = {r.Min(), {r.x, r.YMax()}, r.Max(), {r.XMax(), r.y}};
    for (Vec2 c : corners) {
      const Vec3 p = m.MultiplyPoint3x4({c.x, c.y, 0});
      lo = Vec2::Min(lo, {p.x, p.y});
      hi = Vec2::Max(hi, {p.x, p.y});
    }
    return Rect::MinMax(lo, hi);
  }

  void Node(RectTransform& rt, CanvasGroup::State state, const Rect* clip) const {
    if (CanvasGroup* g = rt.GetGroupPart()) state = state.Below(*g);
    // Lives in this call's frame because clip may point to it until the recursion below returns.
    Rect masked;
    if (RectMask2D* mask = rt.GetMaskPart(); mask && mask->IsEnabled()) {
      masked = clip ? Rect::Intersect(*clip, MaskRect(rt)) : MaskRect(rt);
      clip = &masked;
    }
    Graphic* graphic = rt.GetGraphicPart();
    if (graphic && graphic->IsEnabled() && state.alpha > 0) DrawGraphic(rt, *graphic, state.alpha, clip);
    for (const auto& child : rt.GetSceneObject().Children()) {
      if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
      RectTransform* crt = ExactComponent<RectTransform>(*child);
      // Tested on children only: the walk's starting canvas may itself override sorting and must
      // still be drawn.
      if (!crt || UiCanvasOrder::SkipsSubtree(*crt)) continue;
      Node(*crt, state, clip);
    }
  }
};

}  // namespace

void Build(UiDrawList& out) {
  out.Clear();
  out.screenSize = CanvasScaler::ScreenSize();
  for (const UiSortGroup& group : UiCanvasOrder::SortGroups()) {
    RectTransform* rt = ExactComponent<RectTransform>(group.canvas->GetSceneObject());
    if (!rt) continue;
    const Mat4& world = group.canvas->GetTransform().LocalToWorldMatrix();
    out.BeginCanvas(group.canvas->Id(), group.worldSpace, group.worldSpace ? world : Mat4::Identity(),
                    group.sortingOrder);
    Walk walk{out, group.worldSpace, group.worldSpace ? world.InverseAffine() : Mat4::Identity()};
    // The inherited state stops above the canvas, since Node applies the canvas's own group. Masks
    // above a nested sort group do not reach it.
    walk.Node(*rt, group.inherited, nullptr);
    out.EndCanvas();
  }
}

}  // namespace ml::UiDrawPass
