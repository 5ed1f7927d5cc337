/*
 * Keeps a label in step with the saved coin balance while letting callers animate the number. The
 * label's text is itself the shown number, and readBalance_ holds the saved balance last taken
 * note of; LateUpdate compares that with the save data. Increment and IncrementalAnimation change
 * only the label, so a caller that has already changed the balance calls KeepShownNumber first, or
 * LateUpdate may replace the label with the saved number.
 */
#include "game/ui/windows/StoredCoinArea.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/config/SaveDataManager.h"
#include "game/ui/widgets/WidgetMotion.h"

namespace ml {

void StoredCoinArea::Fields(FieldVisitor& f) {
  f("_coinImageRect", _coinImageRect);
  f("_coinText", _coinText);
}

void StoredCoinArea::OnEnable() {
  Refresh();
  // Recording the view state here spares the first LateUpdate a second refresh when the display is
  // already visible.
  wasInView_ = groups_.Get(GetSceneObject()).alpha > 0.f;
}

// After the frame's tweens, so a window's first faded-in frame already
// shows the live number. A running count-up owns the label until it ends.
void StoredCoinArea::LateUpdate() {
  const bool inView = groups_.Get(GetSceneObject()).alpha > 0.f;
  // With readBalance_ at 50 and 80 saved, a visible display with no count running shows 80 and
  // stores 80, so the next frame does nothing.
  if (inView && (!wasInView_ || (BalanceMoved() && !_incrementalTween.IsActive()))) Refresh();
  wasInView_ = inView;
}

void StoredCoinArea::Refresh() {
  SaveDataManager* save = SaveDataManager::Instance();
  // Without save data both the label and readBalance_ stay as they are.
  if (!save) return;
  readBalance_ = save->Data().StoredCoin;
  SetShown(readBalance_);
}

void StoredCoinArea::KeepShownNumber() {
  // Marks the balance as read without touching the label, so BalanceMoved turns false and
  // LateUpdate leaves the older number up.
  if (SaveDataManager* save = SaveDataManager::Instance()) readBalance_ = save->Data().StoredCoin;
}

bool StoredCoinArea::BalanceMoved() const {
  SaveDataManager* save = SaveDataManager::Instance();
  return save && save->Data().StoredCoin != readBalance_;
}

bool StoredCoinArea::ShownNumber(int& out) const {
  if (!_coinText) return false;
  const std::string& text = _coinText->Text();
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text has to be a number: "1200" passes, but "1,200" stops at the comma and fails.
  return ec == std::errc() && ptr == end && !text.empty();
}

void StoredCoinArea::SetShown(int value) {
  if (_coinText) _coinText->SetText(std::to_string(value));
}

void StoredCoinArea::Increment(int value) {
  int shown = 0;
  if (!ShownNumber(shown)) return;
  // Wide sum: a huge gain on a huge number must not wrap.
  SetShown(static_cast<int>(std::clamp<int64_t>(int64_t(shown) + value, INT32_MIN, INT32_MAX)));
}

void StoredCoinArea::RippleView() { WidgetMotion::Ripple(rippleTween_, GetTransform(), 1.1f, 0.1f); }

void StoredCoinArea::RippleIcon() {
  if (_coinImageRect) WidgetMotion::Ripple(iconRippleTween_, _coinImageRect->GetTransform(), 1.4f, 0.075f);
}

void StoredCoinArea::IncrementalAnimation(int value, float animTime, float delay, std::function<void()> onComplete) {
  _incrementalTween.Kill();
  int shown = 0;
  // A failed parse may already have written the leading digits into shown, so it is set back to 0.
  if (!ShownNumber(shown)) shown = 0;
  // The sum is taken in 64 bits and then limited: 30 shown with a value of -50 counts down to 0.
  const int64_t target = std::clamp<int64_t>(int64_t(shown) + value, 0, INT32_MAX);
  Ref<StoredCoinArea> self(this);
  // Each step writes the label alone. If the saved balance still differs from readBalance_ when
  // the count ends, LateUpdate then jumps to the saved number.
  _incrementalTween = Tweens::Value(shown, static_cast<int>(target), animTime,
                                    [self](int v) {
                                      if (self) self->SetShown(v);
                                    })
                          .SetEase(Ease::Linear)
                          .SetDelay(delay)
                          .SetTarget(*this)
                          .OnComplete([done = std::move(onComplete)] {
                            if (done) done();
                          });
}

}  // namespace ml
