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
#include "game/ui/windows/ResultWindow.h"
#include "game/ui/windows/StoredCoinArea.h"

namespace ml {
namespace {

// The screen box around four screen points; false when one is behind the
// lens (`checkDepth`) or the box is empty.
template <typename Box>
bool BoxOf(const Vec3* screen, bool checkDepth, Box& out) {
  out.min = {1e9f, 1e9f};
  out.max = {-1e9f, -1e9f};
  for (int i = 0; i < 4; ++i) {
    const Vec3& p = screen[i];
    if (checkDepth && p.z <= 0.f) return false;
    out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
    out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
  }
  return out.max.x > out.min.x && out.max.y > out.min.y;
}

}  // namespace

void WorldBoardClearance::Start() {
  for (StoredCoinArea* area : GetSceneObject().GetComponentsInChildren<StoredCoinArea>(true))
    if (auto* rect = area->GetComponent<RectTransform>()) keepClear_.push_back({rect, {}});
  for (PlayingWindow* window : GetSceneObject().GetComponentsInChildren<PlayingWindow>(true))
    if (Label* level = window->NowLevelText())
      if (auto* rect = level->GetComponent<RectTransform>()) keepClear_.push_back({rect, {}});
  for (ResultWindow* window : GetSceneObject().GetComponentsInChildren<ResultWindow>(true))
    for (RectTransform* rect : {window->HeaderArea(), window->ClearTextsArea()})
      if (rect) keepClear_.push_back({rect, {}});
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
    boards_.push_back({canvas, group, canvas->GetComponent<RectTransform>()});
  }
}

void WorldBoardClearance::CollectDisplays(float margin) {
  shown_.clear();
  for (Display& display : keepClear_) {
    RectTransform* rect = display.rect.Get();
    if (!rect || !rect->GetSceneObject().ActiveInHierarchy()) continue;
    if (display.groups.Get(rect->GetSceneObject()).alpha <= 0.f) continue;
    // Screen-space rectangles: their world corners are pixels already.
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    ScreenBox box;
    if (!BoxOf(corners, false, box)) continue;
    box.min = {box.min.x - margin, box.min.y - margin};
    box.max = {box.max.x + margin, box.max.y + margin};
    shown_.push_back(box);
  }
}

bool WorldBoardClearance::Live(const Board& b) {
  return b.canvas && b.group && b.canvas->GetSceneObject().ActiveInHierarchy();
}

// Which boards sit under a shown display. With none shown no board need be
// placed; the others' corners go through one camera frame together (this
// runs for every board each frame).
void WorldBoardClearance::PlaceBoards(const Camera* camera) {
  covered_.assign(boards_.size(), false);
  if (shown_.empty() || !camera) return;
  corners_.clear();
  placed_.clear();
  for (size_t i = 0; i < boards_.size(); ++i) {
    if (!Live(boards_[i])) continue;
    const RectTransform* rect = boards_[i].rect.Get();
    if (!rect) continue;
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    corners_.insert(corners_.end(), std::begin(corners), std::end(corners));
    placed_.push_back(i);
  }
  screen_.resize(corners_.size());
  camera->WorldToScreenPoints(corners_.data(), screen_.data(), corners_.size());
  for (size_t k = 0; k < placed_.size(); ++k) {
    ScreenBox box;
    if (!BoxOf(&screen_[4 * k], true, box)) continue;
    covered_[placed_[k]] =
        std::any_of(shown_.begin(), shown_.end(), [&](const ScreenBox& d) { return d.Overlaps(box); });
  }
}

// After the frame's tweens and camera moves, where the boards are drawn.
void WorldBoardClearance::LateUpdate() {
  FindBoards();
  if (boards_.empty()) return;
  const Camera* camera = Camera::Main();
  CollectDisplays(camera ? camera->PixelHeight() * MARGIN_SHARE : 0.f);
  PlaceBoards(camera);
  // A covered board goes at once: fading out, it would show through the
  // display for the length of the fade. Coming clear, it fades back in.
  const float step = Time::DeltaTime() / FADE_SECONDS;
  for (size_t i = 0; i < boards_.size(); ++i) {
    const Board& b = boards_[i];
    if (!Live(b)) continue;
    b.group->SetAlpha(covered_[i] ? 0.f : std::min(1.f, b.group->Alpha() + step));
  }
}

float WorldBoardClearance::BoardAlpha(const Canvas& canvas) const {
  for (const Board& b : boards_)
    if (b.canvas.Get() == &canvas && b.group) return b.group->Alpha();
  return 1.f;
}

}  // namespace ml
