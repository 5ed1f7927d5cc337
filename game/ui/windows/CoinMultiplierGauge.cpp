/*
 * Runs an endless yoyo tween whose progress both turns the cursor and picks the multiplier.
 * StartCursor creates the tween, Swing handles each step and reports zone changes, and StopCursor
 * pauses it, leaving the result in nowMultiplier_. Awake has to set the default angle first,
 * because Swing measures every rotation from it.
 */
#include "game/ui/windows/CoinMultiplierGauge.h"

#include <cmath>

#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSounds.h"
#include "game/core/TransformExtensions.h"
#include "game/ui/widgets/WidgetMotion.h"

namespace ml {

void CoinMultiplierGauge::Fields(FieldVisitor& f) {
  f("_cursorMoveAngle", _cursorMoveAngle);
  f("_cursorRect", _cursorRect);
  f("_cursorImage", _cursorImage);
}

void CoinMultiplierGauge::Awake() {
  // Starting half the sweep below zero centres the swing: 120 degrees runs from -60 to 60.
  _cursorDefaultAngle = -0.5f * _cursorMoveAngle;
  if (_cursorRect)
    TransformExtensions::SetLocalRotation(_cursorRect->GetTransform(), TransformExtensions::ParamType::Z,
                                          _cursorDefaultAngle);
}

int CoinMultiplierGauge::MultiplierAt(float progress) {
  // A bound belongs to the higher zone; the slack keeps 0.4 and 0.6 (whose
  // float distance from 0.5 is a hair over 0.1) there too.
  constexpr float SLACK = 1e-6f;
  // Distance from the middle makes the zones symmetric: 0.3 and 0.7 both give 0.2, hence 4, while
  // 0.95 gives 0.45, hence 2.
  const float d = std::fabs(progress - 0.5f);
  if (d <= 0.1f + SLACK) return 5;
  if (d <= 0.25f + SLACK) return 4;
  if (d <= 0.4f + SLACK) return 3;
  return 2;
}

void CoinMultiplierGauge::Swing(float progress, const std::function<void(int)>& onValueChanged) {
  if (_cursorRect)
    TransformExtensions::SetLocalRotation(_cursorRect->GetTransform(), TransformExtensions::ParamType::Z,
                                          _cursorDefaultAngle + _cursorMoveAngle * progress);
  const int m = MultiplierAt(progress);
  // Steps within one zone end here, so the tick and the callback come once per crossing.
  if (m == nowMultiplier_) return;
  nowMultiplier_ = m;
  GameSounds::Play(GameSounds::GAUGE_TICK, 1.f, 1.f + 0.1f * static_cast<float>(m - 2));
  if (onValueChanged) onValueChanged(nowMultiplier_);
}

void CoinMultiplierGauge::StartCursor(std::function<void(int)> onValueChanged) {
  // A second start replaces the running swing rather than racing it.
  _gaugeTween.Kill();
  isStopped_ = false;
  // Swing stays silent until the zone changes, so the listener gets the current value now. This
  // must precede the move of the callback into the tween.
  if (onValueChanged) onValueChanged(nowMultiplier_);
  Ref<CoinMultiplierGauge> self(this);
  _gaugeTween = Tweens::Value(0.f, 1.f, 0.6f,
                              [self, cb = std::move(onValueChanged)](float p) {
                                if (self) self->Swing(p, cb);
                              })
                    .SetEase(Ease::InOutQuad)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetTarget(*this);
}

void CoinMultiplierGauge::StopCursor() {
  // The flag starts out true and is set again below, so a stop without a running swing plays no
  // landing sound, though the image still pulses.
  if (!isStopped_)
    GameSounds::Play(GameSounds::MULTIPLIER_LAND, 1.f, 1.f + 0.1f * static_cast<float>(nowMultiplier_ - 2));
  isStopped_ = true;
  _gaugeTween.Pause();
  if (_cursorImage) WidgetMotion::Ripple(pulseTween_, _cursorImage->GetTransform(), 1.15f, 0.1f, Ease::Linear);
}

}  // namespace ml
