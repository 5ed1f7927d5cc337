#pragma once
#include <memory>

#include "engine/reflect/FieldVisitor.h"
#include "game/config/Biome.h"

namespace ml {

// Build-wide switches: creative mode, the fixed biome, logging.
class GeneralSetting {
 public:
  static constexpr std::string_view RESOURCE_NAME = "GeneralSetting";

  // Null if the asset is missing.
  static std::shared_ptr<const GeneralSetting> Load();

  bool IsCreative() const { return _isCreative; }
  bool UseFixedEnv() const { return _useFixedEnv; }
  ml::Biome FixedEnv() const { return _fixedEnv; }
  bool EnabledLog() const { return _enabledLog; }

  void Fields(FieldVisitor& f);

 private:
  bool _isCreative = false;
  bool _useFixedEnv = false;
  ml::Biome _fixedEnv = ml::Biome::YellowGround;
  bool _enabledLog = true;
};

}  // namespace ml
