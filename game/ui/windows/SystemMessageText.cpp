/*
 * Plays a message's whole life as one tween sequence. Awake sets the invisible, zero-scale
 * starting pose; Start chains the entrance, the pause and the fade-out, then hands the sequence to
 * DeactivateWhenDone.
 */
#include "game/ui/windows/SystemMessageText.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/widgets/UiTweens.h"

namespace ml {

void SystemMessageText::Fields(FieldVisitor& f) {
  f("_canvasGroup", _canvasGroup);
  FloatingText::Fields(f);
}

void SystemMessageText::Awake() {
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  GetTransform().SetLocalScale(Vec3::Zero());
}

void SystemMessageText::Start() {
  Sequence seq = Sequence::Create();
  if (_canvasGroup) seq.Append(UiTweens::Fade(*_canvasGroup, 1.f, 0.3f).SetEase(Ease::Linear));
  // Joined, so it runs alongside the fade. Without a canvas group both fades drop out and the
  // message lasts 0.3 + 2 = 2.3 s.
  seq.Join(TransformTweens::Scale(GetTransform(), 1.f, 0.3f).SetEase(Ease::OutBack));
  seq.AppendInterval(2.f);
  if (_canvasGroup) seq.Append(UiTweens::Fade(*_canvasGroup, 0.f, 0.3f).SetEase(Ease::Linear));
  DeactivateWhenDone(seq);
}

}  // namespace ml
