/*
 * Turns the platform's safe area into anchors, as fractions of the screen, whenever layout calls
 * it ahead of computing the rectangle.
 */
#include "engine/ui/SafeArea.h"

#include "engine/platform/Platform.h"

namespace ml {

void SafeArea::Awake() { RectTransform::BindPart(*this); }
void SafeArea::OnDestroy() { RectTransform::UnbindPart(*this); }

void SafeArea::LayoutSelf(RectTransform& self) {
  if (!IsEnabled()) return;
  const Platform* p = Platform::CurrentOrNull();
  if (!p) return;
  const Vec2 screen = p->ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  const ScreenRect safe = p->SafeArea();
  // On a screen 2000 high, a safe area starting at y 100 and 1800 high gives vertical anchors 0.05
  // and 0.95.
  const Vec2 min{safe.x / screen.x, safe.y / screen.y};
  const Vec2 max{(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y};
  if (self.AnchorMin() == min && self.AnchorMax() == max && self.SizeDelta() == Vec2::Zero() &&
      self.AnchoredPosition() == Vec2::Zero())
    return;
  self.SetAnchors(min, max);
  self.SetSizeDelta(Vec2::Zero());
  self.SetAnchoredPosition(Vec2::Zero());
}

}  // namespace ml
