// A configuration file read as each of the game's configuration records,
// the shipped content beside it for the references its fields make.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "game/config/BiomeSetting.h"
#include "game/config/CharacterSetting.h"
#include "game/config/CountrySetting.h"
#include "game/config/GeneralSetting.h"
#include "game/config/IncrementalsSetting.h"
#include "game/config/LevelSetting.h"
#include "game/config/SkinSetting.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

// Works for any default-constructible record with a Fields method taking a visitor. A fresh record
// per call keeps one type's read from affecting the next.
template <class Record>
void ReadAs(ml::Assets& assets) {
  Record record;
  std::string error;
  const bool read = ml::Resources::Read(
      assets, "Fuzz", [&record](ml::FieldVisitor& f) { record.Fields(f); }, &error);
  // Both outcomes are fine for arbitrary bytes; only a refusal with an empty message fails.
  ml::fuzz::Require(read || !error.empty(), "a refused file says why");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The entry point is called once per input in the same process, so the statics make registration
  // and folder setup happen only on the first call.
  static const bool registered = (ml::RegisterGameContent(), true);
  static const ml::fuzz::ScratchAssets folder("config");
  (void)registered;
  ml::fuzz::WriteBytes(folder.Root() / "config" / "Fuzz.json", data, size);
  ml::HeadlessPlatform::Options options;
  options.dataDir = ml::fuzz::ScratchDir() / "data";
  ml::Runtime runtime(std::make_unique<ml::HeadlessPlatform>(options));
  // Made anew after the file is written, so this object holds nothing from the previous input.
  // Declared after the runtime, it is also destroyed before it.
  ml::Assets assets(folder.Root());
  ReadAs<ml::GeneralSetting>(assets);
  ReadAs<ml::LevelSetting>(assets);
  ReadAs<ml::BiomeSetting>(assets);
  ReadAs<ml::CharacterSetting>(assets);
  ReadAs<ml::CountrySetting>(assets);
  ReadAs<ml::SkinSetting>(assets);
  ReadAs<ml::IncrementalsSetting>(assets);
  return 0;
}
