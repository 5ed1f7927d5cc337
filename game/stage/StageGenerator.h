#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/Prefab.h"
#include "game/stage/StageChip.h"

namespace ml {

// Builds a level's course in one call: the start area, `_chipIterationNum`
// course chips drawn at random from the level setting, and the shop area of
// the saved shop index, each snapped to the previous piece's exit point.
// The pieces are plain root objects of the scene; nothing keeps a list.
//
// Broken inputs never stop the level: an empty chip list skips the course
// chips, a saved shop index outside the shop list restarts the rotation at
// 0, and a template that cannot be placed is left out; each is logged.
class StageGenerator : public Behaviour {
 public:
  // `onGenerated` (may be empty) runs exactly once, after the shop area is
  // placed and before this returns.
  void GenerateRandom(const std::function<void()>& onGenerated = {});
  // Moves the piece by `snapPos` from where it was created.
  static void SnapChip(StageChip& chip, const Vec3& snapPos);

  int32_t ChipIterationNum() const { return _chipIterationNum; }
  void SetChipIterationNum(int32_t n) { _chipIterationNum = n; }
  StageChip* LastGeneratedStageChip() const { return _lastGeneratedStageChip.Get(); }

  void Fields(FieldVisitor& f) override;

 private:
  // The instance's StageChip, or null (logged) when the template is unusable.
  static StageChip* CreatePiece(const Prefab& piece, std::string_view role);
  // Places a new piece at the last piece's exit and makes it the last one.
  void AttachPiece(const Prefab& piece, std::string_view role);
  static Vec3 ExitPosition(const StageChip& chip);
  static int32_t ShopIndexToUse(size_t shopCount);

  int32_t _chipIterationNum = 0;
  Ref<StageChip> _lastGeneratedStageChip;
};

}  // namespace ml
