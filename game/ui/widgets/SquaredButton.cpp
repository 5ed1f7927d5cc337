/*
 * Shows or hides a button through the CanvasGroup on its own object, so the object stays active
 * and keeps its place; without that group SetVisible changes nothing.
 */
#include "game/ui/widgets/SquaredButton.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace ml {

void SquaredButton::Fields(FieldVisitor& f) {
  f("_useTapAnimation", _useTapAnimation);
  f("_button", _button);
}

void SquaredButton::SetVisible(bool isVisible) {
  auto* group = GetSceneObject().GetComponent<CanvasGroup>();
  if (!group) return;
  group->SetAlpha(isVisible ? 1.f : 0.f);
  group->SetInteractable(isVisible);
  group->SetBlocksRaycasts(isVisible);
}

}  // namespace ml
