/*
 * Connects the shared text fields to content and switches the text's object off when its animation
 * completes.
 */
#include "game/ui/widgets/FloatingText.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace ml {

void FloatingText::Fields(FieldVisitor& f) {
  // Without a name the rectangle is not offered to the visitor at all.
  if (rectField_) f(rectField_, _rect);
  f("_text", _text);
}

void FloatingText::SetText(std::string text) {
  if (_text) _text->SetText(std::move(text));
}

void FloatingText::DeactivateWhenDone(Sequence seq) {
  Ref<SceneObject> self(&GetSceneObject());
  seq.SetTarget(GetTransform()).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

}  // namespace ml
