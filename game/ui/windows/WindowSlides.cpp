/*
 * Moves panels vertically by changing their anchored y, either at once or by a tween. The targets
 * come from the panel's current position or height, so a slide-in relies on the placement made
 * before it.
 */
#include "game/ui/windows/WindowSlides.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/UiTweens.h"

namespace ml::WindowSlides {

void PlaceAboveView(RectTransform& rect) {
  rect.SetAnchoredPosition({rect.AnchoredPosition().x, rect.GetRect().height});
}

void RaiseByHeight(RectTransform& rect) {
  const Vec2 p = rect.AnchoredPosition();
  rect.SetAnchoredPosition({p.x, p.y + rect.GetRect().height});
}

void SlideHeaderIn(RectTransform& rect, float keep) {
  // A panel 300 high, placed at y = 300, comes to rest at 90 with a keep of 0.3.
  UiTweens::AnchorPosY(rect, rect.AnchoredPosition().y * keep, 0.4f).SetEase(Ease::OutBack);
}

void DropByHeight(RectTransform& rect) {
  // Undoes RaiseByHeight: with a height of 100, y goes from 20 to 120 and back to 20.
  UiTweens::AnchorPosY(rect, rect.AnchoredPosition().y - rect.GetRect().height, 0.4f)
      .SetEase(Ease::OutBack)
      .SetDelay(0.1f);
}

}  // namespace ml::WindowSlides
