#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTypes.h"

namespace ml {

// Settings, control and queries shared by Tween and Sequence handles. Every
// call is safe on an empty handle or one whose tween is gone (it does
// nothing, or reads as inactive). Settings return the handle for chaining.
template <class Self>
class TweenApi {
 public:
  TweenHandle Handle() const { return handle_; }
  bool IsNone() const { return handle_.IsNone(); }

  // ---- settings ---------------------------------------------------------------------
  Self& SetEase(Ease ease, float overshootOrAmplitude = Eases::DEFAULT_OVERSHOOT,
                float period = Eases::DEFAULT_PERIOD) {
    if (auto* m = Manager()) m->SetEase(handle_, ease, overshootOrAmplitude, period);
    return Me();
  }
  // Any callable from normalized time to progress, e.g. an EaseCurve.
  Self& SetEase(EaseFunction ease) {
    if (auto* m = Manager()) m->SetEase(handle_, std::move(ease));
    return Me();
  }
  Self& SetDelay(float seconds) {
    if (auto* m = Manager()) m->SetDelay(handle_, seconds);
    return Me();
  }
  // -1 loops forever; 0 counts as 1, below -1 as -1.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (auto* m = Manager()) m->SetLoops(handle_, loops, type);
    return Me();
  }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) {
    if (auto* m = Manager()) m->SetRelative(handle_, relative);
    return Me();
  }
  // On by default: a completed tween is killed.
  Self& SetAutoKill(bool autoKill = true) {
    if (auto* m = Manager()) m->SetAutoKill(handle_, autoKill);
    return Me();
  }
  // Runs on unscaled time (ignores the time scale).
  Self& SetUpdate(bool unscaledTime) {
    if (auto* m = Manager()) m->SetUnscaled(handle_, unscaledTime);
    return Me();
  }
  Self& SetId(int64_t id) {
    if (auto* m = Manager()) m->SetId(handle_, id);
    return Me();
  }
  // The tween dies silently once its target is destroyed.
  Self& SetTarget(ObjectId target) {
    if (auto* m = Manager()) m->SetTarget(handle_, target);
    return Me();
  }
  Self& SetTarget(const Object& target) { return SetTarget(target.Id()); }
  // Plays from the given end value (an offset from the current value when
  // `relative`) to the current value; the start is applied at once.
  Self& From(bool relative = false) {
    if (auto* m = Manager()) m->From(handle_, relative);
    return Me();
  }

  // ---- callbacks ----------------------------------------------------------------------
  // Once in the tween's life, when its delay is over.
  Self& OnStart(std::function<void()> fn) { return On(TweenManager::Callback::Start, std::move(fn)); }
  Self& OnUpdate(std::function<void()> fn) { return On(TweenManager::Callback::Update, std::move(fn)); }
  Self& OnStepComplete(std::function<void()> fn) { return On(TweenManager::Callback::StepComplete, std::move(fn)); }
  Self& OnComplete(std::function<void()> fn) { return On(TweenManager::Callback::Complete, std::move(fn)); }
  Self& OnKill(std::function<void()> fn) { return On(TweenManager::Callback::Kill, std::move(fn)); }

  // ---- control -------------------------------------------------------------------------
  Self& Play() {
    if (auto* m = Manager()) m->Play(handle_);
    return Me();
  }
  Self& Pause() {
    if (auto* m = Manager()) m->Pause(handle_);
    return Me();
  }
  Self& TogglePause() {
    if (auto* m = Manager()) m->TogglePause(handle_);
    return Me();
  }
  Self& Restart(bool includeDelay = true) {
    if (auto* m = Manager()) m->Restart(handle_, includeDelay);
    return Me();
  }
  // Pauses at the start (start values applied); with `includeDelay` the
  // delay runs again on the next play.
  Self& Rewind(bool includeDelay = true) {
    if (auto* m = Manager()) m->Rewind(handle_, includeDelay);
    return Me();
  }
  // Jumps to `seconds` from the start (loops included).
  Self& Goto(float seconds, bool andPlay = false) {
    if (auto* m = Manager()) m->Goto(handle_, seconds, andPlay);
    return Me();
  }
  // Jumps to the end (update and complete callbacks); endless tweens ignore it.
  void Complete() {
    if (auto* m = Manager()) m->Complete(handle_);
  }
  // With `complete`, jumps to the end first (endless tweens are just killed).
  void Kill(bool complete = false) {
    if (auto* m = Manager()) m->Kill(handle_, complete);
  }

  // ---- queries ---------------------------------------------------------------------------
  bool IsActive() const { return Query(&TweenManager::IsActive); }
  bool IsPlaying() const { return Query(&TweenManager::IsPlaying); }
  bool IsComplete() const { return Query(&TweenManager::IsComplete); }
  // Complete, killed or its target gone (an empty handle is done).
  bool IsDone() const {
    const auto* m = TweenManager::For(handle_);
    return !m || m->IsDone(handle_);
  }
  float Elapsed(bool includeLoops = true) const {
    const auto* m = TweenManager::For(handle_);
    return m ? m->Elapsed(handle_, includeLoops) : 0.0f;
  }
  // Infinite for endless tweens when loops are included.
  float Duration(bool includeLoops = true) const {
    const auto* m = TweenManager::For(handle_);
    return m ? m->Duration(handle_, includeLoops) : 0.0f;
  }
  int CompletedLoops() const {
    const auto* m = TweenManager::For(handle_);
    return m ? m->CompletedLoops(handle_) : 0;
  }

  bool operator==(const TweenApi& o) const { return handle_ == o.handle_; }

 protected:
  TweenApi() = default;
  explicit TweenApi(TweenHandle h) : handle_(h) {}
  TweenManager* Manager() const { return TweenManager::For(handle_); }
  TweenHandle handle_;

 private:
  Self& Me() { return static_cast<Self&>(*this); }
  Self& On(TweenManager::Callback which, std::function<void()> fn) {
    if (auto* m = Manager()) m->SetCallback(handle_, which, std::move(fn));
    return Me();
  }
  bool Query(bool (TweenManager::*query)(TweenHandle) const) const {
    const auto* m = TweenManager::For(handle_);
    return m && (m->*query)(handle_);
  }
};

// A handle to a tween (or, converted, to a sequence). Default-constructed it
// is empty: every call does nothing.
class Tween : public TweenApi<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenHandle h) : TweenApi(h) {}
};

}  // namespace ml
