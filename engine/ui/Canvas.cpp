/*
 * Keeps the list of enabled canvases and works out how each one relates to the topmost enabled
 * canvas above it. Enabling, disabling, waking, destroying, and the mode and sorting setters bump
 * one shared version counter, which outside code can poll and which also invalidates the cached
 * root status. Render mode, scale factor and screen-space checks on a nested canvas are answered
 * by its root, so they go through the root lookup first.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnumNames.h"

namespace ml {

namespace {
std::vector<Canvas*>& Listed() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
uint64_t& Version() {
  static uint64_t version = 1;
  return version;
}
}  // namespace

const std::vector<Canvas*>& Canvas::ActiveCanvases() { return Listed(); }
uint64_t Canvas::ListVersion() { return Version(); }

void Canvas::Fields(FieldVisitor& f) {
  // Readers and writers alike come here (loading, the inspector, clones).
  ++Version();
  f("_renderMode", _renderMode);
  f("_sortingOrder", _sortingOrder);
  f("_overrideSorting", _overrideSorting);
  f("_worldCamera", _worldCamera);
}

void Canvas::SetRenderMode(RenderMode m) {
  _renderMode = m;
  ++Version();
}

void Canvas::SetSortingOrder(int order) {
  _sortingOrder = order;
  ++Version();
}

void Canvas::SetOverrideSorting(bool on) {
  _overrideSorting = on;
  ++Version();
}

Camera* Canvas::WorldCamera() const { return _worldCamera.Get(); }
void Canvas::SetWorldCamera(Camera* c) { _worldCamera = c; }

void Canvas::Awake() {
  ++Version();
  RectTransform::BindPart(*this);
}

void Canvas::OnEnable() {
  // The flag keeps a canvas from entering the list twice and lets Unlist run from both OnDisable
  // and OnDestroy.
  if (!listed_) {
    Listed().push_back(this);
    ++Version();
  }
  listed_ = true;
  RectTransform::Relayout(*this);
}

void Canvas::OnDisable() { Unlist(); }

void Canvas::OnDestroy() {
  Unlist();
  // Bumped even when OnDisable already took the canvas off the list, so that its going away is
  // seen as well.
  ++Version();
  RectTransform::UnbindPart(*this);
}

void Canvas::Unlist() {
  if (listed_) {
    std::erase(Listed(), this);
    ++Version();
  }
  listed_ = false;
}

bool Canvas::IsRootCanvas() const {
  // Parents, canvas components and their enabled flags change only with the
  // world's structure version or the canvas list.
  const uint64_t structure = GetSceneObject().GetWorld().StructureVersion();
  // The cached answer holds only while both versions match; a change to either one forces a new
  // walk up the parents.
  if (!rootKnown_ || rootStructure_ != structure || rootList_ != Version()) {
    root_ = FindIsRoot();
    rootStructure_ = structure;
    rootList_ = Version();
    rootKnown_ = true;
  }
  return root_;
}

bool Canvas::FindIsRoot() const {
  for (Transform* p = GetTransform().Parent(); p; p = p->Parent()) {
    // Disabled canvases are passed over, so a canvas under a disabled one can still be a root.
    if (auto* c = ExactComponent<Canvas>(p->GetSceneObject()); c && c->IsEnabled()) return false;
  }
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (Transform* p = GetTransform().Parent(); p; p = p->Parent()) {
    // The walk goes on to the top instead of stopping at the first match: with enabled canvases A
    // over B over C, C gets A, not B.
    if (auto* c = ExactComponent<Canvas>(p->GetSceneObject()); c && c->IsEnabled()) root = c;
  }
  return root;
}

RenderMode Canvas::GetRenderMode() const {
  if (IsRootCanvas()) return _renderMode;
  return const_cast<Canvas*>(this)->RootCanvas()->_renderMode;
}

bool Canvas::IsScreenSpace() const { return GetRenderMode() != RenderMode::WorldSpace; }

float Canvas::ScaleFactor() const {
  const Canvas* root = IsRootCanvas() ? this : const_cast<Canvas*>(this)->RootCanvas();
  // World-space canvases ignore any scaler and stay at 1.
  if (!root->IsScreenSpace()) return 1.f;
  const auto* scaler = ExactComponent<CanvasScaler>(root->GetSceneObject());
  return scaler && scaler->IsEnabled() ? scaler->ScaleFactorFor(CanvasScaler::ScreenSize()) : 1.f;
}

Vec2 Canvas::RootSize() const {
  const float s = ScaleFactor();
  const Vec2 screen = CanvasScaler::ScreenSize();
  // A 1080x1920 screen at factor 0.5 gives a rectangle of 2160x3840 units. A factor of zero or
  // less falls back to the plain screen size.
  return s > 0 ? screen / s : screen;
}

}  // namespace ml
