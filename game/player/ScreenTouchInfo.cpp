#include "game/player/ScreenTouchInfo.h"

namespace ml {

static_assert(static_cast<int>(RawTouchPhase::Began) == static_cast<int>(ScreenTouchPhase::Began) &&
                  static_cast<int>(RawTouchPhase::Moved) == static_cast<int>(ScreenTouchPhase::Moved) &&
                  static_cast<int>(RawTouchPhase::Stationary) == static_cast<int>(ScreenTouchPhase::Stationary) &&
                  static_cast<int>(RawTouchPhase::Ended) == static_cast<int>(ScreenTouchPhase::Ended) &&
                  static_cast<int>(RawTouchPhase::Canceled) == static_cast<int>(ScreenTouchPhase::Canceled),
              "touch phases pass through unchanged");

namespace {

const RawInput* CurrentInput() {
  const Platform* p = Platform::CurrentOrNull();
  return p ? &p->Input() : nullptr;
}

Vec3 Flat(Vec2 v) { return {v.x, v.y, 0}; }

}  // namespace

void ScreenTouchInfo::SelectPath() {
  const Platform* p = Platform::CurrentOrNull();
  if (!p) return;
  if (p == selectedFor_ && p->Runtime() == selectedRuntime_) return;
  selectedFor_ = p;
  selectedRuntime_ = p->Runtime();
  _isAndroid = selectedRuntime_ == RuntimePlatform::Android;
  _isIOS = selectedRuntime_ == RuntimePlatform::IPhone;
  _isMobileWeb = selectedRuntime_ == RuntimePlatform::WebMobile;
  _isEditor = !_isAndroid && !_isIOS && !_isMobileWeb;
  _prebPosition = Vec3::Zero();
}

bool ScreenTouchInfo::UsesMouse() {
  SelectPath();
  return _isEditor;
}

ScreenTouchPhase ScreenTouchInfo::GetPhase() {
  const RawInput* in = CurrentInput();
  if (!in) return ScreenTouchPhase::None;
  if (UsesMouse()) {
    if (in->mouseDown) {
      _prebPosition = Flat(in->mousePosition);
      return ScreenTouchPhase::Began;
    }
    if (in->mouseHeld) return ScreenTouchPhase::Moved;
    if (in->mouseUp) return ScreenTouchPhase::Ended;
    return ScreenTouchPhase::None;
  }
  if (in->touchCount == 0) return ScreenTouchPhase::None;
  return static_cast<ScreenTouchPhase>(static_cast<int32_t>(in->touch.phase));
}

Vec3 ScreenTouchInfo::GetPosition() {
  const RawInput* in = CurrentInput();
  if (!in) return Vec3::Zero();
  if (UsesMouse()) return GetPhase() != ScreenTouchPhase::None ? Flat(in->mousePosition) : Vec3::Zero();
  return in->touchCount > 0 ? Flat(in->touch.position) : Vec3::Zero();
}

Vec3 ScreenTouchInfo::GetDeltaPosition() {
  const RawInput* in = CurrentInput();
  if (!in) return Vec3::Zero();
  if (UsesMouse()) {
    if (GetPhase() == ScreenTouchPhase::None) return Vec3::Zero();
    const Vec3 now = Flat(in->mousePosition);
    const Vec3 delta = now - _prebPosition;
    _prebPosition = now;
    return delta;
  }
  return in->touchCount > 0 ? Flat(in->touch.deltaPosition) : Vec3::Zero();
}

}  // namespace ml
