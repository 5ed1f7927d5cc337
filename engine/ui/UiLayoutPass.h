#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Rect.h"

namespace ml {

class Canvas;
class RectTransform;
class World;

// Places every rectangle under the shown root canvases for the current
// screen. Rectangles and their Transforms mark what changed (Transform's
// layout marks), so a run lays out only the marked paths, and every child
// of a rectangle whose own rectangle changed; it lays out everything after
// the screen or the safe area changed, and the whole tree of a canvas that
// has just become a root. A frame without changes costs a look at each root.
class UiLayoutPass {
 public:
  void Run();
  // The next run lays out everything.
  void Invalidate() { valid_ = false; }

 private:
  bool ScreenChanged();
  void RefreshRoots();
  void LayoutRoot(Canvas& root, RectTransform& rt, bool everything);
  // `everything`: the whole subtree, marks or not; `allChildren`: every
  // child (the parent's rectangle changed).
  void LayoutChildren(RectTransform& parent, bool allChildren, bool everything);
  void LayoutNode(RectTransform& rt, const Rect& parentRect, bool everything);
  static void Settle(RectTransform& rt);

  bool valid_ = false;
  const Platform* platform_ = nullptr;
  Vec2 screen_;
  ScreenRect safe_;

  struct Root {
    Canvas* canvas;
    RectTransform* rect;
    bool laidOut;  // shown, so laid out, in the last run
  };
  // Root canvases as of these versions (before the per-frame check that
  // they are still shown).
  std::vector<Root> roots_;
  const World* world_ = nullptr;
  uint64_t structure_ = 0;
  uint64_t canvases_ = 0;
};

}  // namespace ml
