/*
 * Turns the safe area into anchor fractions of the screen: a height of 2000 with a safe strip from
 * 100 to 1900 gives 0.05 and 0.95. Zero offsets make the panel fill those anchors exactly.
 */
#include "game/ui/windows/SafeAreaPadding.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace ml {

void SafeAreaPadding::Start() {
  const Platform* platform = Platform::CurrentOrNull();
  auto* rect = GetSceneObject().GetComponent<RectTransform>();
  if (!platform || !rect) return;
  const Vec2 screen = platform->ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  const ScreenRect safe = platform->SafeArea();
  rect->SetSizeDelta(Vec2::Zero());
  rect->SetAnchoredPosition(Vec2::Zero());
  rect->SetAnchors({safe.x / screen.x, safe.y / screen.y},
                   {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y});
}

}  // namespace ml
