/*
 * Prefixes the number with a plus sign, so 5 reads "+5", and starts the shared pop, move and fade.
 */
#include "game/ui/windows/ScoreValueText.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/ui/widgets/ValueTextMotion.h"

namespace ml {

void ScoreValueText::SetValue(int value) { SetText("+" + std::to_string(value)); }

void ScoreValueText::Start() { PopMoveAndFade(GetTransform(), _text.Get(), 400.f, Ease::OutCubic); }

}  // namespace ml
