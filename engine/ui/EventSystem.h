#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/PointerFrame.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRaycaster.h"

namespace ml {

class Button;
class SceneObject;

// Routes the pointer to the UI each frame: down on the top-most element
// hit, up to the element that took the down, a click when the release is
// over that same element and no drag began, and begin-drag / drag /
// end-drag once the pointer has moved past the drag threshold. A drag taken
// by a parent (a pager under a button) cancels the press: the button gets
// its up and no click. Owned by the UiSystem.
class EventSystem {
 public:
  static constexpr float DEFAULT_DRAG_THRESHOLD = 10.f;  // pixels at 160 dpi

  // The running UI system's event system, or null.
  static EventSystem* CurrentOrNull();
  // Whether a UI element that blocks ray casts lies under the screen point;
  // false without an event system.
  static bool IsPointerOverUI(Vec2 screenPosition);

  // Every button's click, from any scene: for feedback common to all
  // buttons (a tap sound), raised just before the button's own onClick.
  Event<Button&> onButtonClicked;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on);

  // The platform's pointer of this frame.
  void Process(const PointerFrame& pointer);
  void RaycastAll(Vec2 screenPosition, std::vector<UiRaycastHit>& out) const;

  bool IsPointerPressed() const { return pressed_; }
  const PointerEventData& Pointer() const { return pointer_; }

  SceneObject* CurrentSelected() const { return selected_.Get(); }
  void SetSelected(SceneObject* object);
  // Typed text and editing keys for the selected element (platform backends
  // call these with the keyboard's input).
  void SendText(std::string_view utf8);
  void SendKey(UiKey key);

  // Movement before a press becomes a drag, in screen pixels; by default
  // DEFAULT_DRAG_THRESHOLD scaled to the screen's density.
  float DragThreshold() const;
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // Presses and releases for code and tests; Process calls them too.
  void PointerPress(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerRelease(Vec2 position, bool cancelled = false);

 private:
  UiRaycastHit HitAt(Vec2 position) const;

  bool enabled_ = true;
  bool pressed_ = false;
  float dragThreshold_ = -1;
  PointerEventData pointer_;
  Ref<SceneObject> selected_;
};

// Finds the first object from `start` upwards with an enabled component
// implementing T (null when none).
template <class T>
SceneObject* FindEventHandler(SceneObject* start);

}  // namespace ml

#include "engine/ui/EventSystemDetail.h"
