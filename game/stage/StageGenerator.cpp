/*
 * Chains course pieces one after another, with the last placed piece as the link between steps.
 * CreatePiece checks and instantiates a template, AttachPiece moves the copy to the previous exit
 * and then makes it the new link. A piece that fails leaves the link as it was, so the next one
 * closes the gap.
 */
#include "game/stage/StageGenerator.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/Logger.h"

namespace ml {
namespace {

std::string Named(const Prefab& piece) {
  return piece.Name().empty() ? std::string("(unnamed template)") : "'" + piece.Name() + "'";
}

}  // namespace

void StageGenerator::Fields(FieldVisitor& f) {
  f("_chipIterationNum", _chipIterationNum);
  f("_lastGeneratedStageChip", _lastGeneratedStageChip);
}

void StageGenerator::SnapChip(StageChip& chip, const Vec3& snapPos) {
  Transform& t = chip.GetTransform();
  // Added, not assigned, so an offset on the template's root survives: a root created at z = 1 and
  // snapped to an exit at z = 40 stands at z = 41.
  t.SetPosition(t.Position() + snapPos);
}

void StageGenerator::GenerateRandom(const std::function<void()>& onGenerated) {
  const auto level = GameSetting::Level();
  if (!level) {
    Logger::Error("StageGenerator: no level setting is loaded; the course is empty");
    if (onGenerated) onGenerated();
    return;
  }

  // The start area stays where it was created. The assignment also takes a null result, which
  // drops any piece left from an earlier call.
  _lastGeneratedStageChip = CreatePiece(level->StageStartArea(), "start area");

  const auto& chips = level->StageChips();
  if (_chipIterationNum > 0 && chips.empty()) {
    Logger::Warning("StageGenerator: the level setting lists no course chips; the shop area follows the start area");
  } else {
    for (int32_t i = 0; i < _chipIterationNum; ++i) {
      // The upper bound is exclusive: three chips give 0 to 2. Draws are independent, so a chip
      // can repeat. An empty list gets here only with an iteration count of zero or less, when the
      // loop does not run.
      const int index = Random::Range(0, static_cast<int>(chips.size()));
      AttachPiece(chips[static_cast<size_t>(index)], "course chip");
    }
  }

  const auto& shops = level->ShopAreas();
  if (shops.empty()) {
    Logger::Error("StageGenerator: the level setting lists no shop areas; the course has no end");
  } else {
    AttachPiece(shops[static_cast<size_t>(ShopIndexToUse(shops.size()))], "shop area");
  }

  if (onGenerated) onGenerated();
}

StageChip* StageGenerator::CreatePiece(const Prefab& piece, std::string_view role) {
  // The template is examined before it is instantiated, so a rejected one leaves no stray object
  // in the scene.
  const SceneObject* root = piece.Root();
  if (!root) {
    Logger::Error("StageGenerator: the " + std::string(role) + " template " + Named(piece) +
                  " cannot be loaded; it is left out");
    return nullptr;
  }
  if (!root->GetComponent<StageChip>()) {
    Logger::Error("StageGenerator: the " + std::string(role) + " template " + Named(piece) +
                  " has no StageChip on its root; it is left out");
    return nullptr;
  }
  SceneObject* copy = Instantiate(piece);
  return copy ? copy->GetComponent<StageChip>() : nullptr;
}

void StageGenerator::AttachPiece(const Prefab& piece, std::string_view role) {
  StageChip* chip = CreatePiece(piece, role);
  if (!chip) return;
  // Without a previous piece (the start area was left out) the course
  // starts at the origin.
  const StageChip* last = _lastGeneratedStageChip.Get();
  SnapChip(*chip, last ? ExitPosition(*last) : Vec3::Zero());
  _lastGeneratedStageChip = chip;
}

Vec3 StageGenerator::ExitPosition(const StageChip& chip) {
  // A world position, read after the piece was snapped, which is what makes the chain add up: with
  // a start exit at z = 10 and chips 20 long, chips stand at 10, 30 and 50.
  if (const Transform* exit = chip.ExitPoint()) return exit->Position();
  Logger::Error("StageGenerator: '" + chip.GetSceneObject().Name() +
                "' has no exit point; the next piece is attached at its root");
  return chip.GetTransform().Position();
}

int32_t StageGenerator::ShopIndexToUse(size_t shopCount) {
  SaveDataManager* manager = SaveDataManager::Instance();
  if (!manager) {
    Logger::Warning("StageGenerator: no save data manager; the first shop area is used");
    return 0;
  }
  // A reference into the live save record, so the reset below changes the record itself. With
  // three shop areas 2 is kept, while 3 or -1 becomes 0.
  int32_t& index = manager->Data().CurrentShopIndex;
  if (index < 0 || static_cast<size_t>(index) >= shopCount) {
    Logger::Warning("StageGenerator: saved shop index " + std::to_string(index) + " is outside the " +
                    std::to_string(shopCount) + " shop areas; the rotation restarts at 0");
    // Saved back, so the floor rotation goes on from the floor shown.
    index = 0;
  }
  return index;
}

}  // namespace ml
