/*
 * Grows a text from zero scale while it drifts up 140 units and fades. The joined tweens start
 * together with the scale, and the 1.4-second ones set how long the sequence lasts before it
 * deactivates the object.
 */
#include "game/ui/windows/RiseText.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/UiTweens.h"

namespace ml {

void RiseText::Awake() { GetTransform().SetLocalScale(Vec3::Zero()); }

void RiseText::Start() {
  Sequence seq = Sequence::Create();
  seq.Append(TransformTweens::Scale(GetTransform(), 1.f, 0.4f).SetEase(Ease::OutBack));
  if (_rect) {
    const float y = _rect->AnchoredPosition().y + 140.f;
    seq.Join(UiTweens::AnchorPosY(*_rect, y, 1.4f).SetEase(Ease::Linear));
  }
  if (_text) seq.Join(UiTweens::Fade(*_text, 0.f, 1.4f).SetEase(Ease::InCirc));
  DeactivateWhenDone(seq);
}

}  // namespace ml
