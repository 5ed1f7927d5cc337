#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/CanvasGroup.h"

namespace ml {

class Camera;
class Canvas;
class RectTransform;

// Keeps the shop's price and sold boards out from under the coin balance
// and the level number. The boards stand in the world, so the camera can
// put a far one right behind a display at the top of the screen, where its
// digits mingle with the balance's; such a board is hidden while it is
// there and fades back in once clear. It lives on the UI root and watches
// every coin display, the level label and the result window's ribbon and
// title below it.
class WorldBoardClearance : public Behaviour {
 public:
  static constexpr float FADE_SECONDS = 0.15f;  // back in, once clear
  // Extra room kept around a display, in screen pixels per screen height.
  static constexpr float MARGIN_SHARE = 0.01f;

  void Start() override;
  void LateUpdate() override;

  // Alpha the clearance gives the board of `canvas` (1 for a board it does
  // not look after).
  float BoardAlpha(const Canvas& canvas) const;

 private:
  struct ScreenBox {
    Vec2 min, max;
    bool Overlaps(const ScreenBox& o) const {
      return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
  };
  struct Display {
    Ref<RectTransform> rect;
    CanvasGroup::StateCache groups;
  };
  struct Board {
    Ref<Canvas> canvas;
    Ref<CanvasGroup> group;
    Ref<RectTransform> rect;  // looked up once: each frame places every board
  };

  void FindBoards();
  void CollectDisplays(float margin);
  void PlaceBoards(const Camera* camera);
  static bool Live(const Board& b);

  std::vector<Display> keepClear_;
  std::vector<ScreenBox> shown_;  // the displays in view this frame
  std::vector<Board> boards_;
  std::vector<bool> covered_;           // per board, this frame
  std::vector<Vec3> corners_, screen_;  // the placed boards' corners, four each
  std::vector<size_t> placed_;          // their boards
  uint64_t canvasVersion_ = UINT64_MAX;
};

}  // namespace ml
