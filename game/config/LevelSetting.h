/*
 * Holds the templates for a course as shared, read-only data, loaded under one of two resource
 * names into the same class.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/Prefab.h"

namespace ml {

// The pieces a course is built from: start area, drawn chips, shop floors.
class LevelSetting {
 public:
  static constexpr std::string_view RESOURCE_NAME = "LevelSetting";
  static constexpr std::string_view CREATIVE_RESOURCE_NAME = "LevelSettingCreative";

  static std::shared_ptr<const LevelSetting> Load();
  static std::shared_ptr<const LevelSetting> LoadCreative();

  const Prefab& StageStartArea() const { return _stageStartArea; }
  // The references point into this object, so hold its shared_ptr while using them.
  const std::vector<Prefab>& ShopAreas() const { return _shopAreas; }
  const std::vector<Prefab>& StageChips() const { return _stageChips; }

  void Fields(FieldVisitor& f);

 private:
  Prefab _stageStartArea;
  // Both lists start empty, so check the size before picking an entry.
  std::vector<Prefab> _shopAreas;
  std::vector<Prefab> _stageChips;
};

}  // namespace ml
