#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace ml {

class Camera;
class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of UI elements. A root canvas in screen space covers
// the screen (its rectangle is the screen divided by the scale factor of a
// CanvasScaler on the same object); a world-space canvas is a rectangle in
// the 3D scene (price boards). Canvases nested in another one draw in its
// hierarchy order unless they override the sorting. Disabling a canvas hides
// and disables input to everything under it.
class Canvas final : public Component {
 public:
  RenderMode GetRenderMode() const;
  // The mode set on this canvas itself (what a root canvas renders with).
  RenderMode OwnRenderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode m);
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);
  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool on);
  // The camera that sees a screen-space-camera canvas, or that world-space
  // canvases are hit through.
  Camera* WorldCamera() const;
  void SetWorldCamera(Camera* c);

  // No enabled canvas above it.
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // Screen-space overlay or camera (of the root canvas).
  bool IsScreenSpace() const;
  // UI units per screen pixel inverse: the CanvasScaler's factor, else 1.
  float ScaleFactor() const;
  // Size of a root screen-space canvas's rectangle in UI units.
  Vec2 RootSize() const;
  // Position in the draw order of its sort group, refreshed every layout.
  int RenderOrder() const { return renderOrder_; }
  void SetRenderOrder(int order) { renderOrder_ = order; }

  // Enabled canvases on active objects, in enabling order.
  static const std::vector<Canvas*>& ActiveCanvases();
  // Changes whenever that list does, a canvas wakes or goes away, or a
  // canvas's render mode or sorting is set.
  static uint64_t ListVersion();

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unlist();
  bool FindIsRoot() const;
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  Ref<Camera> _worldCamera;
  int renderOrder_ = 0;
  bool listed_ = false;
  // Root status as of these versions (the walk up costs a component search
  // per ancestor, and layout, sorting and rects all ask each frame).
  mutable uint64_t rootStructure_ = 0;
  mutable uint64_t rootList_ = 0;
  mutable bool rootKnown_ = false;
  mutable bool root_ = true;
};

}  // namespace ml
