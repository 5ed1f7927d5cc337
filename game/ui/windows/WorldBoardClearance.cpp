#include "game/ui/windows/WorldBoardClearance.h"

#include <algorithm>
#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/ShoppingItem.h"
#include "game/ui/windows/PlayingWindow.h"
#include "game/ui/windows/StoredCoinArea.h"

namespace ml {
namespace {

// The screen box around a rectangle's corners, as `camera` sees them (none:
// a screen-space rectangle, whose world corners are pixels already).
template <typename Box>
bool ScreenBoxOf(const RectTransform& rect, const Camera* camera, Box& out) {
  Vec3 corners[4];
  rect.GetWorldCorners(corners);
  Vec3 screen[4];
  if (camera) {
    // One camera frame for the four corners: this runs for every board each frame.
    camera->WorldToScreenPoints(corners, screen, 4);
    for (const Vec3& p : screen)
      if (p.z <= 0.f) return false;  // behind the lens
  } else {
    std::copy(std::begin(corners), std::end(corners), std::begin(screen));
  }
  out.min = {1e9f, 1e9f};
  out.max = {-1e9f, -1e9f};
  for (const Vec3& p : screen) {
    out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
    out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
  }
  return out.max.x > out.min.x && out.max.y > out.min.y;
}

}  // namespace

void WorldBoardClearance::Start() {
  for (StoredCoinArea* area : GetSceneObject().GetComponentsInChildren<StoredCoinArea>(true))
    if (auto* rect = area->GetComponent<RectTransform>()) keepClear_.emplace_back(rect);
  for (PlayingWindow* window : GetSceneObject().GetComponentsInChildren<PlayingWindow>(true))
    if (Label* level = window->NowLevelText())
      if (auto* rect = level->GetComponent<RectTransform>()) keepClear_.emplace_back(rect);
}

// A shopping floor is made once per level, with the course: its boards are
// looked for again only when the canvases change.
void WorldBoardClearance::FindBoards() {
  if (Canvas::ListVersion() == canvasVersion_) return;
  canvasVersion_ = Canvas::ListVersion();
  boards_.erase(std::remove_if(boards_.begin(), boards_.end(), [](const Board& b) { return !b.canvas; }),
                boards_.end());
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    if (canvas->OwnRenderMode() != RenderMode::WorldSpace || !canvas->GetComponentInParent<ShoppingItem>()) continue;
    const bool known =
        std::any_of(boards_.begin(), boards_.end(), [&](const Board& b) { return b.canvas.Get() == canvas; });
    if (known) continue;
    CanvasGroup* group = canvas->GetComponent<CanvasGroup>();
    if (!group) group = canvas->GetSceneObject().AddComponent<CanvasGroup>();
    boards_.push_back({canvas, group});
  }
}

void WorldBoardClearance::CollectDisplays(float margin) {
  shown_.clear();
  for (const Ref<RectTransform>& rect : keepClear_) {
    if (!rect || !rect->GetSceneObject().ActiveInHierarchy()) continue;
    if (CanvasGroup::StateOf(rect->GetSceneObject()).alpha <= 0.f) continue;
    ScreenBox box;
    if (!ScreenBoxOf(*rect, nullptr, box)) continue;
    box.min = {box.min.x - margin, box.min.y - margin};
    box.max = {box.max.x + margin, box.max.y + margin};
    shown_.push_back(box);
  }
}

bool WorldBoardClearance::Covered(const Canvas& board) const {
  if (shown_.empty()) return false;  // nothing to keep clear: no board need be placed on the screen
  const Camera* camera = Camera::Main();
  const auto* rect = board.GetComponent<RectTransform>();
  ScreenBox box;
  if (!camera || !rect || !ScreenBoxOf(*rect, camera, box)) return false;
  return std::any_of(shown_.begin(), shown_.end(), [&](const ScreenBox& d) { return d.Overlaps(box); });
}

// After the frame's tweens and camera moves, where the boards are drawn.
void WorldBoardClearance::LateUpdate() {
  FindBoards();
  if (boards_.empty()) return;
  const Camera* camera = Camera::Main();
  CollectDisplays(camera ? camera->PixelHeight() * MARGIN_SHARE : 0.f);
  const float step = Time::DeltaTime() / FADE_SECONDS;
  for (const Board& b : boards_) {
    if (!b.canvas || !b.group || !b.canvas->GetSceneObject().ActiveInHierarchy()) continue;
    const float target = Covered(*b.canvas) ? 0.f : 1.f;
    const float alpha = b.group->Alpha();
    b.group->SetAlpha(target > alpha ? std::min(target, alpha + step) : std::max(target, alpha - step));
  }
}

float WorldBoardClearance::BoardAlpha(const Canvas& canvas) const {
  for (const Board& b : boards_)
    if (b.canvas.Get() == &canvas && b.group) return b.group->Alpha();
  return 1.f;
}

}  // namespace ml
