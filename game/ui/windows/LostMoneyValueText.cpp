#include "game/ui/windows/LostMoneyValueText.h"

#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/ValueTextMotion.h"

namespace ml {

void LostMoneyValueText::Fields(FieldVisitor& f) {
  f("_rectTransform", _rectTransform);
  f("_text", _text);
}

// Callers pass the loss as a negative number, which shows its sign.
void LostMoneyValueText::SetValue(int value) {
  if (_text) _text->SetText(std::to_string(value));
}

void LostMoneyValueText::Start() { PopMoveAndFade(GetTransform(), _text.Get(), -100.f, Ease::InQuad); }

}  // namespace ml
