#include "game/ui/windows/ScoreValueText.h"

#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/ValueTextMotion.h"

namespace ml {

void ScoreValueText::Fields(FieldVisitor& f) {
  f("_rectTransform", _rectTransform);
  f("_text", _text);
}

void ScoreValueText::SetValue(int value) {
  if (_text) _text->SetText("+" + std::to_string(value));
}

void ScoreValueText::Start() { PopMoveAndFade(GetTransform(), _text.Get(), 400.f, Ease::OutCubic); }

}  // namespace ml
