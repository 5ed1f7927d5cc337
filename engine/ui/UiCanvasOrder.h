#pragma once
#include <vector>

#include "engine/ui/CanvasGroup.h"

namespace ml {

class Canvas;
class RectTransform;

// A canvas that draws as a unit: a root canvas, or a nested one that
// overrides the sorting. Its subtree excludes nested sort groups.
struct UiSortGroup {
  Canvas* canvas;
  bool worldSpace;
  int sortingOrder;
  CanvasGroup::State inherited;  // groups above the canvas
};

namespace UiCanvasOrder {

// Screen-space groups by ascending sorting order (ties: enabling order),
// then world-space groups; only canvases that are shown. Kept until a
// canvas, the hierarchy or a canvas group changes: read it before changing
// any of them.
const std::vector<UiSortGroup>& SortGroups();
// Root canvases that are shown (for layout).
std::vector<Canvas*> RootCanvases();
// Enabled on an active object, and neither marked for destruction.
bool IsShown(const Canvas& c);
// True when `object` starts a nested sort group (its subtree is drawn
// separately) or hides its subtree (a disabled canvas).
bool SkipsSubtree(const RectTransform& rect);

}  // namespace UiCanvasOrder
}  // namespace ml
