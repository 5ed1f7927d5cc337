/*
 * Finds the UI graphics under a screen point by walking each canvas tree from its front to its
 * back. RaycastAll picks the canvases and their order, and a Probe carries the point, the camera
 * and the result list down one tree. Hits are appended in visiting order, so the traversal itself
 * does the sorting and Raycast just takes the first entry.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvasOrder.h"

namespace ml::UiRaycaster {
namespace {

struct Probe {
  Vec2 screen;
  const Camera* camera;  // world-space groups only
  std::vector<UiRaycastHit>& out;

  // The pointer in the element's own plane; false when it misses the plane.
  bool LocalPoint(const RectTransform& rt, Vec2& local) const {
    // Without a camera, screen coordinates serve directly as world x and y. With one, the ray is
    // moved into the element's space, where the element is the plane z = 0: origin z -10 and
    // direction z 2 give t = 5, so the hit is the origin plus five directions.
    const Mat4 inv = rt.GetTransform().WorldToLocalMatrix();
    if (!camera) {
      const Vec3 p = inv.MultiplyPoint3x4({screen.x, screen.y, 0});
      local = {p.x, p.y};
      return true;
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vec3 o = inv.MultiplyPoint3x4(ray.origin);
    const Vec3 d = inv.MultiplyVector(ray.direction);
    // A ray nearly parallel to the plane would divide by almost zero; a negative t puts the plane
    // behind the ray's origin.
    if (std::fabs(d.z) < 1e-6f) return false;
    const float t = -o.z / d.z;
    if (t < 0) return false;
    local = {o.x + d.x * t, o.y + d.y * t};
    return true;
  }

  void Node(RectTransform& rt, CanvasGroup::State state) const {
    // The state is passed by value, so a group's effect reaches its descendants but not its
    // siblings.
    if (CanvasGroup* g = rt.GetGroupPart()) state = state.Below(*g);
    // The local point costs a matrix inverse: only masks and targets need it.
    Vec2 local;
    bool inPlane = false, computed = false;
    auto localPoint = [&]() {
      if (!computed) inPlane = LocalPoint(rt, local);
      computed = true;
      return inPlane;
    };
    if (RectMask2D* mask = rt.GetMaskPart(); mask && mask->IsEnabled()) {
      // Returning here drops the element and its whole subtree, which is how nested masks add up.
      if (!localPoint() || !rt.LastRect().Contains(local)) return;
    }
    const auto& children = rt.GetSceneObject().Children();
    // Last child first, and children before the element's own graphic: the reverse of drawing
    // order.
    for (size_t i = children.size(); i-- > 0;) {
      SceneObject& child = *children[i];
      if (!child.ActiveSelf() || child.IsDestroyRequested()) continue;
      RectTransform* crt = ExactComponent<RectTransform>(child);
      if (!crt || UiCanvasOrder::SkipsSubtree(*crt)) continue;
      Node(*crt, state);
    }
    Graphic* g = rt.GetGraphicPart();
    if (!g || !g->IsEnabled() || !g->RaycastTarget() || !state.blocksRaycasts || !localPoint()) return;
    if (g->HitTest(local, rt.LastRect())) out.push_back({g, &rt.GetSceneObject(), screen});
  }
};

}  // namespace

void RaycastAll(Vec2 screenPoint, std::vector<UiRaycastHit>& out) {
  out.clear();
  // Screen-space canvases lie over the 3D view and its world-space boards:
  // the top-most screen-space group first, then the world-space ones, each
  // from the last in the order.
  const std::vector<UiSortGroup>& groups = UiCanvasOrder::SortGroups();
  for (const bool worldSpace : {false, true}) {
    for (size_t i = groups.size(); i-- > 0;) {
      const UiSortGroup& group = groups[i];
      if (group.worldSpace != worldSpace) continue;
      const Camera* camera = nullptr;
      if (group.worldSpace) {
        camera = group.canvas->WorldCamera();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
      }
      RectTransform* rt = ExactComponent<RectTransform>(group.canvas->GetSceneObject());
      // The group's inherited state seeds the walk, since groups above this canvas are not visited
      // here.
      if (!rt) continue;
      Probe{screenPoint, camera, out}.Node(*rt, group.inherited);
    }
  }
}

UiRaycastHit Raycast(Vec2 screenPoint) {
  std::vector<UiRaycastHit> hits;
  RaycastAll(screenPoint, hits);
  return hits.empty() ? UiRaycastHit{} : hits.front();
}

}  // namespace ml::UiRaycaster
