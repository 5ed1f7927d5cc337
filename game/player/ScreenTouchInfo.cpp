/*
 * Gives touch and mouse input one common form, read from the current platform's pointer frame.
 * SelectPath decides which of the two applies, and the getters return none or zero when there is
 * no platform or no press. Touch deltas come straight from the frame, while mouse deltas are
 * worked out from a remembered position that GetPhase and GetDeltaPosition share.
 */
#include "game/player/ScreenTouchInfo.h"

namespace ml {

// GetPhase casts between the two enums by number, so a reordering of either has to stop the build.
static_assert(static_cast<int>(PointerPhase::None) == static_cast<int>(ScreenTouchPhase::None) &&
                  static_cast<int>(PointerPhase::Began) == static_cast<int>(ScreenTouchPhase::Began) &&
                  static_cast<int>(PointerPhase::Moved) == static_cast<int>(ScreenTouchPhase::Moved) &&
                  static_cast<int>(PointerPhase::Stationary) == static_cast<int>(ScreenTouchPhase::Stationary) &&
                  static_cast<int>(PointerPhase::Ended) == static_cast<int>(ScreenTouchPhase::Ended) &&
                  static_cast<int>(PointerPhase::Canceled) == static_cast<int>(ScreenTouchPhase::Canceled),
              "pointer phases pass through unchanged");

namespace {

const PointerFrame* CurrentPointer() {
  const Platform* p = Platform::CurrentOrNull();
  return p ? &p->Pointer() : nullptr;
}

Vec3 Flat(Vec2 v) { return {v.x, v.y, 0}; }

}  // namespace

void ScreenTouchInfo::SelectPath() {
  const Platform* p = Platform::CurrentOrNull();
  if (!p) return;
  // The choice is redone only when the platform object or its runtime changes; otherwise the
  // remembered mouse position would be wiped on each call.
  if (p == selectedFor_ && p->Runtime() == selectedRuntime_) return;
  selectedFor_ = p;
  selectedRuntime_ = p->Runtime();
  _isAndroid = selectedRuntime_ == RuntimePlatform::Android;
  _isIOS = selectedRuntime_ == RuntimePlatform::IPhone;
  _isMobileWeb = selectedRuntime_ == RuntimePlatform::WebMobile;
  // Whatever is not one of the three mobile runtimes is read as a mouse.
  _isEditor = !_isAndroid && !_isIOS && !_isMobileWeb;
  _prebPosition = Vec3::Zero();
}

bool ScreenTouchInfo::UsesMouse() {
  SelectPath();
  return _isEditor;
}

ScreenTouchPhase ScreenTouchInfo::GetPhase() {
  const PointerFrame* in = CurrentPointer();
  if (!in) return ScreenTouchPhase::None;
  const auto phase = static_cast<ScreenTouchPhase>(static_cast<int32_t>(in->phase));
  if (!UsesMouse()) return phase;
  // A new press starts measuring from its own position, or its first delta would include the jump
  // from the end of the last drag.
  if (phase == ScreenTouchPhase::Began) _prebPosition = Flat(in->position);
  // A held mouse button reads as moving, still or not.
  return phase == ScreenTouchPhase::Stationary ? ScreenTouchPhase::Moved : phase;
}

Vec3 ScreenTouchInfo::GetPosition() {
  const PointerFrame* in = CurrentPointer();
  if (!in) return Vec3::Zero();
  return GetPhase() != ScreenTouchPhase::None ? Flat(in->position) : Vec3::Zero();
}

Vec3 ScreenTouchInfo::GetDeltaPosition() {
  const PointerFrame* in = CurrentPointer();
  if (!in || GetPhase() == ScreenTouchPhase::None) return Vec3::Zero();
  if (!UsesMouse()) return Flat(in->delta);
  const Vec3 now = Flat(in->position);
  const Vec3 delta = now - _prebPosition;
  // Each call uses up the movement so far: after a press at x 100 and a move to 130 the first call
  // returns 30, and a second one in the same frame returns 0.
  _prebPosition = now;
  return delta;
}

}  // namespace ml
