/*
 * Builds tweens from a getter and setter pair handed to Tweens::To, one pair for each UI property.
 * Every function captures a Ref to its component, reads and writes through it, and ties the tween
 * to that component with SetTarget. The Tween is returned so that the caller can chain more
 * settings, as PopMoveAndFade does with a delay.
 */
#include "game/ui/widgets/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ml::UiTweens {

// The accessors hold weak references: a tween that outlives its component
// for the rest of the update in which the component died touches nothing.
Tween Fade(CanvasGroup& group, float to, float duration) {
  Ref<CanvasGroup> g(&group);
  // The fallback 0 is returned only when the component is gone, and then the setter writes nothing
  // either.
  return Tweens::To<float>([g] { return g ? g->Alpha() : 0.f; },
                           [g](float a) {
                             if (g) g->SetAlpha(a);
                           },
                           to, duration)
      .SetTarget(group);
}

Tween Fade(Graphic& graphic, float to, float duration) {
  Ref<Graphic> g(&graphic);
  return Tweens::To<float>([g] { return g ? g->Alpha() : 0.f; },
                           [g](float a) {
                             if (g) g->SetAlpha(a);
                           },
                           to, duration)
      .SetTarget(graphic);
}

Tween ColorTo(Graphic& graphic, Color to, float duration) {
  Ref<Graphic> g(&graphic);
  return Tweens::To<Color>([g] { return g ? g->GetColor() : Color(); },
                           [g](Color c) {
                             if (g) g->SetColor(c);
                           },
                           to, duration)
      .SetTarget(graphic);
}

Tween FillAmount(Image& image, float to, float duration) {
  Ref<Image> i(&image);
  return Tweens::To<float>([i] { return i ? i->FillAmount() : 0.f; },
                           [i](float v) {
                             if (i) i->SetFillAmount(v);
                           },
                           to, duration)
      .SetTarget(image);
}

Tween AnchorPos(RectTransform& rect, Vec2 to, float duration) {
  Ref<RectTransform> r(&rect);
  // Both axes are written at each step, so running this beside AnchorPosX or AnchorPosY on the
  // same rect makes them overwrite each other.
  return Tweens::To<Vec2>([r] { return r ? r->AnchoredPosition() : Vec2(); },
                          [r](Vec2 p) {
                            if (r) r->SetAnchoredPosition(p);
                          },
                          to, duration)
      .SetTarget(rect);
}

Tween AnchorPosX(RectTransform& rect, float to, float duration) {
  Ref<RectTransform> r(&rect);
  return Tweens::To<float>([r] { return r ? r->AnchoredPosition().x : 0.f; },
                           [r](float x) {
                             // The y is read back at each step, so an AnchorPosY tween can run
                             // alongside: at (10, 50), a step to x = 20 writes (20, 50).
                             if (r) r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                           },
                           to, duration)
      .SetTarget(rect);
}

Tween AnchorPosY(RectTransform& rect, float to, float duration) {
  Ref<RectTransform> r(&rect);
  return Tweens::To<float>([r] { return r ? r->AnchoredPosition().y : 0.f; },
                           [r](float y) {
                             // The mirror case keeps the current x: at (20, 50), a step to y = 60
                             // writes (20, 60).
                             if (r) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                           },
                           to, duration)
      .SetTarget(rect);
}

}  // namespace ml::UiTweens
