#include "game/ui/windows/ScalingText.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace ml {

void ScalingText::Fields(FieldVisitor& f) {
  f("_rect", _rect);
  f("_text", _text);
}

void ScalingText::SetText(std::string text) {
  if (_text) _text->SetText(std::move(text));
}

void ScalingText::Awake() { GetTransform().SetLocalScale(Vec3::Zero()); }

void ScalingText::Start() {
  TransformTweens::Scale(GetTransform(), 1.f, 0.3f).SetEase(Ease::OutBack);
  TransformTweens::Scale(GetTransform(), 0.f, 0.3f).SetEase(Ease::InBack).SetDelay(2.f);
}

}  // namespace ml
