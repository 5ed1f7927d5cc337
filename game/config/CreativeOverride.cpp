/*
 * Reads the general setting, overlays the creative switch and caches the result; a failed read
 * returns before the cache is touched.
 */
#include "game/config/CreativeOverride.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/Resources.h"
#include "game/config/GeneralSetting.h"

namespace ml {

bool ForceCreativeMode(Assets& assets, std::string* error) {
  auto record = std::make_shared<GeneralSetting>();
  const std::string name(GeneralSetting::RESOURCE_NAME);
  if (!Resources::Read(
          assets, name, [&](FieldVisitor& f) { record->Fields(f); }, error))
    return false;
  const nlohmann::json creative = {{"_isCreative", true}};
  ReadContext context;
  context.file = "--creative";
  JsonFieldReader reader(creative, context, name);
  // This second pass carries only `_isCreative` and counts on the reader leaving absent fields as
  // the first pass set them.
  record->Fields(reader);
  assets.CacheRecord(typeid(GeneralSetting), name, record);
  return true;
}

}  // namespace ml
