#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/tween/Tween.h"

namespace ml {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI properties that the engine's transform tweens do not cover.
// Each targets the component it changes, so it dies silently with it and is
// reached by Tweens::KillTweensOf(component).
namespace UiTweens {

Tween Fade(CanvasGroup& group, float to, float duration);
Tween Fade(Graphic& graphic, float to, float duration);
Tween ColorTo(Graphic& graphic, Color to, float duration);
Tween FillAmount(Image& image, float to, float duration);
Tween AnchorPos(RectTransform& rect, Vec2 to, float duration);
Tween AnchorPosX(RectTransform& rect, float to, float duration);
Tween AnchorPosY(RectTransform& rect, float to, float duration);

}  // namespace UiTweens
}  // namespace ml
