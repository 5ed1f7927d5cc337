#include "engine/ui/UiCanvasOrder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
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

namespace {

// What the order is worked out from: the canvases, their modes and sorting
// (the canvas list's version), the hierarchy and enabled flags (the world's
// structure) and the canvas groups above them.
struct OrderKey {
  const World* world = nullptr;
  uint64_t structure = 0;
  uint64_t canvases = 0;
  uint64_t groups = 0;
  bool operator==(const OrderKey&) const = default;
};

OrderKey CurrentKey() {
  const World* world = World::CurrentOrNull();
  return {world, world ? world->StructureVersion() : 0, Canvas::ListVersion(), CanvasGroup::ValuesVersion()};
}

std::vector<UiSortGroup> ComputeSortGroups() {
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

// Only canvases of the current world are covered by its structure version.
bool AllInWorld(const World* world) {
  return std::all_of(Canvas::ActiveCanvases().begin(), Canvas::ActiveCanvases().end(),
                     [world](const Canvas* c) { return &c->GetSceneObject().GetWorld() == world; });
}

}  // namespace

// Layout, drawing and every pointer query ask for the order, often several
// times a frame with nothing changed in between.
const std::vector<UiSortGroup>& SortGroups() {
  static std::vector<UiSortGroup> groups;
  static OrderKey known;
  static bool valid = false;
  const OrderKey key = CurrentKey();
  if (!valid || !(key == known)) {
    groups = ComputeSortGroups();
    known = key;
    valid = AllInWorld(key.world);
  }
  return groups;
}

bool SkipsSubtree(const RectTransform& rect) {
  const Canvas* c = rect.GetCanvasPart();
  return c && (!c->IsEnabled() || c->OverrideSorting());
}

}  // namespace ml::UiCanvasOrder
