/*
 * Shows a damage amount at a random offset from the anchor, then hands the motion to
 * PopMoveAndFade.
 */
#include "game/ui/widgets/DamageValueText.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/ValueTextMotion.h"

namespace ml {

void DamageValueText::SetValue(int value) { SetText(std::to_string(value)); }

void DamageValueText::Start() {
  if (_rect) {
    // The offset is drawn in Start, so each spawned number gets its own.
    const float x = Random::Range(-210.f, 210.f);
    const float y = Random::Range(190.f, 380.f);
    _rect->SetAnchoredPosition({x, y});
  }
  PopMoveAndFade(GetTransform(), _text.Get(), 100.f, Ease::OutCubic);
}

}  // namespace ml
