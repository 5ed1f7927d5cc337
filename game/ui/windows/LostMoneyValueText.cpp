#include "game/ui/windows/LostMoneyValueText.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/ui/widgets/ValueTextMotion.h"

namespace ml {

// Callers pass the loss as a negative number, which shows its sign.
void LostMoneyValueText::SetValue(int value) { SetText(std::to_string(value)); }

void LostMoneyValueText::Start() { PopMoveAndFade(GetTransform(), _text.Get(), -100.f, Ease::InQuad); }

}  // namespace ml
