#include "game/ui/widgets/DamageValueText.h"

#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/loop/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/ValueTextMotion.h"

namespace ml {

void DamageValueText::Fields(FieldVisitor& f) {
  f("_rectTransform", _rectTransform);
  f("_text", _text);
}

void DamageValueText::SetValue(int value) {
  if (_text) _text->SetText(std::to_string(value));
}

void DamageValueText::Start() {
  if (_rectTransform) {
    const float x = Random::Range(-210.f, 210.f);
    const float y = Random::Range(190.f, 380.f);
    _rectTransform->SetAnchoredPosition({x, y});
  }
  PopMoveAndFade(GetTransform(), _text.Get(), 100.f, Ease::OutCubic);
}

}  // namespace ml
