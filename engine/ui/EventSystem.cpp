/*
 * Turns per-frame pointer states into press, drag, click and selection events on UI objects.
 * Process maps each phase to PointerPress, PointerMove and PointerRelease, which share one event
 * record from press to release. The press fixes which objects may receive the click and the drag;
 * later steps read those instead of searching again. Text and keys go to the selected object,
 * which each press sets anew.
 */
#include "engine/ui/EventSystem.h"

#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"

namespace ml {

EventSystem* EventSystem::CurrentOrNull() {
  UiSystem* ui = UiSystem::CurrentOrNull();
  return ui ? &ui->Events() : nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 screenPosition) {
  const EventSystem* events = CurrentOrNull();
  if (!events || !events->enabled_) return false;
  std::vector<UiRaycastHit> hits;
  events->RaycastAll(screenPosition, hits);
  return !hits.empty();
}

void EventSystem::SetEnabled(bool on) {
  // An ongoing press is ended as cancelled first, since Process does nothing while disabled and
  // the element would never get its up.
  if (!on && pressed_) PointerRelease(pointer_.position, true);
  enabled_ = on;
}

void EventSystem::RaycastAll(Vec2 screenPosition, std::vector<UiRaycastHit>& out) const {
  // Rectangles must match the current screen and hierarchy, not last frame's.
  if (UiSystem* ui = UiSystem::CurrentOrNull()) ui->Layout();
  UiRaycaster::RaycastAll(screenPosition, out);
}

UiRaycastHit EventSystem::HitAt(Vec2 position) const {
  std::vector<UiRaycastHit> hits;
  RaycastAll(position, hits);
  // The first hit is the target; an empty hit stands for no UI under the point.
  return hits.empty() ? UiRaycastHit{} : hits.front();
}

float EventSystem::DragThreshold() const {
  // A negative value means no override was set.
  if (dragThreshold_ >= 0) return dragThreshold_;
  const Platform* p = Platform::CurrentOrNull();
  const float dpi = p ? p->Dpi() : 160.f;
  // At 320 dpi the threshold is 20 pixels; below 160 dpi it stays at 10.
  return DEFAULT_DRAG_THRESHOLD * Mathf::Max(1.f, dpi / 160.f);
}

void EventSystem::Process(const PointerFrame& pointer) {
  if (!enabled_) return;
  const PointerPhase phase = pointer.phase;
  const Vec2 position = pointer.position;
  const bool down = phase == PointerPhase::Began;
  const bool held = phase == PointerPhase::Moved || phase == PointerPhase::Stationary;
  const bool cancelled = phase == PointerPhase::Canceled;
  const bool up = phase == PointerPhase::Ended || cancelled;
  if (down) {
    // A new press while one is open means its release was missed, so the old one is closed without
    // a click at its last known position.
    if (pressed_) PointerRelease(pointer_.position, true);
    PointerPress(position);
  }
  if (held) {
    if (!pressed_)
      PointerPress(position);  // a press that began while disabled
    else
      PointerMove(position);
  }
  if (up && pressed_) {
    // Moving to the final position first lets a fast swipe still pass the threshold and deliver
    // its last delta before the release.
    PointerMove(position);
    PointerRelease(position, cancelled);
  }
  // The pointer vanished with no end phase, which is handled like a cancel.
  if (!down && !held && !up && pressed_) PointerRelease(pointer_.position, true);
}

void EventSystem::SetSelected(SceneObject* object) {
  SceneObject* old = selected_.Get();
  if (old == object) return;
  // Stored before the handlers run, so CurrentSelected already gives the new object inside
  // OnDeselect and OnSelect.
  selected_ = object;
  ExecuteEvent<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
  ExecuteEvent<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SendText(std::string_view utf8) {
  ExecuteEvent<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::SendKey(UiKey key) {
  ExecuteEvent<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnKey(key); });
}

void EventSystem::PointerPress(Vec2 position) {
  pointer_ = {};
  pressed_ = true;
  pointer_.position = pointer_.pressPosition = position;
  pointer_.pointerCurrentRaycast = pointer_.pointerPressRaycast = HitAt(position);
  SceneObject* hit = pointer_.pointerCurrentRaycast.object;
  pointer_.rawPointerPress = hit;
  pointer_.eligibleForClick = true;

  // Pressing something without a select handler on it or above it clears the selection.
  SetSelected(FindEventHandler<ISelectHandler>(hit));
  SceneObject* press =
      ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  // When nobody takes the down, the nearest click handler becomes the press target, so elements
  // that handle only clicks still work.
  if (!press) press = FindEventHandler<IPointerClickHandler>(hit);
  pointer_.pointerPress = press;
  SceneObject* drag = FindEventHandler<IDragHandler>(hit);
  // Only a candidate so far; the drag begins in PointerMove once the threshold is passed.
  pointer_.pointerDrag = drag;
  ExecuteEvent<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::PointerMove(Vec2 position) {
  if (!pressed_) return;
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  SceneObject* drag = pointer_.pointerDrag.Get();
  if (!drag) return;
  // Distance is measured from where the press began, so many small moves add up to a drag.
  if (!pointer_.dragging && Vec2::Distance(position, pointer_.pressPosition) >= DragThreshold()) {
    pointer_.dragging = true;
    ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    SceneObject* press = pointer_.pointerPress.Get();
    // A different object takes over the gesture, so the pressed one gets its up now and is
    // cleared, which prevents a second up and a click on release. If both are the same object, the
    // press stays in place.
    if (press && press != drag) {
      ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
      pointer_.eligibleForClick = false;
      pointer_.pointerPress = nullptr;
    }
  }
  // Frames without movement send no drag event.
  if (pointer_.dragging && pointer_.delta.SqrMagnitude() > 0)
    ExecuteEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::PointerRelease(Vec2 position, bool cancelled) {
  if (!pressed_) return;
  pointer_.position = position;
  pointer_.pointerCurrentRaycast = HitAt(position);
  SceneObject* press = pointer_.pointerPress.Get();
  ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  // The object under the release point is looked up afresh, so sliding off the pressed element
  // before letting go gives no click.
  SceneObject* clickTarget = FindEventHandler<IPointerClickHandler>(pointer_.pointerCurrentRaycast.object);
  if (!cancelled && press && press == clickTarget && pointer_.eligibleForClick)
    ExecuteEvent<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  // A cancelled drag still gets its end event, so handlers can rely on it to finish what
  // OnBeginDrag started.
  if (SceneObject* drag = pointer_.pointerDrag.Get(); drag && pointer_.dragging)
    ExecuteEvent<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  // The press state is cleared only after the handlers have run, since they read it through the
  // event data.
  pressed_ = false;
  pointer_.pointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
}

}  // namespace ml
