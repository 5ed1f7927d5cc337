#include "engine/ui/UiCanvasOrder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace ml::UiCanvasOrder {
namespace {

// Every canvas component above is enabled, so nothing hides this one.
bool ShownThroughAncestors(const Canvas& c) {
  for (Transform* p = c.GetTransform().Parent(); p; p = p->Parent()) {
    if (auto* above = ExactComponent<Canvas>(p->GetSceneObject()); above && !above->IsEnabled()) return false;
  }
  return true;
}

}  // namespace

bool IsShown(const Canvas& c) {
  return c.IsActiveAndEnabled() && !c.IsDestroyRequested() && !c.GetSceneObject().IsDestroyRequested();
}

std::vector<Canvas*> RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Canvas::ActiveCanvases())
    if (IsShown(*c) && c->IsRootCanvas()) out.push_back(c);
  return out;
}

std::vector<UiSortGroup> SortGroups() {
  std::vector<UiSortGroup> out;
  out.reserve(Canvas::ActiveCanvases().size());
  for (Canvas* c : Canvas::ActiveCanvases()) {
    if (!IsShown(*c)) continue;
    const bool root = c->IsRootCanvas();
    if (!root && (!c->OverrideSorting() || !ShownThroughAncestors(*c))) continue;
    CanvasGroup::State inherited;
    if (Transform* p = c->GetTransform().Parent()) inherited = CanvasGroup::StateOf(p->GetSceneObject());
    out.push_back({c, !c->IsScreenSpace(), c->SortingOrder(), inherited});
  }
  std::stable_sort(out.begin(), out.end(), [](const UiSortGroup& a, const UiSortGroup& b) {
    if (a.worldSpace != b.worldSpace) return !a.worldSpace;
    return a.sortingOrder < b.sortingOrder;
  });
  return out;
}

bool SkipsSubtree(const RectTransform& rect) {
  const Canvas* c = rect.GetCanvasPart();
  return c && (!c->IsEnabled() || c->OverrideSorting());
}

}  // namespace ml::UiCanvasOrder
