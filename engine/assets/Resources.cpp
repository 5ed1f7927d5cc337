/*
 * Reads configuration files by resource name: the name is checked, mapped to a path under the
 * assets root, parsed, and handed as a field reader to the caller's function. Only a bad name, an
 * unreadable file or a non-object fails the read; faults in single fields are reported and it
 * still succeeds.
 */
#include "engine/assets/Resources.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/JsonFile.h"
#include "engine/platform/Platform.h"

namespace ml {

std::string Resources::FileOf(std::string_view name) { return "config/" + std::string(name) + ".json"; }

bool Resources::Exists(std::string_view name) {
  Assets* assets = Assets::CurrentOrNull();
  std::error_code ec;
  return assets && IsSafeAssetName(name) && std::filesystem::is_regular_file(assets->PathOf(FileOf(name)), ec);
}

bool Resources::Read(Assets& assets, std::string_view name, const std::function<void(FieldVisitor&)>& fields,
                     std::string* error) {
  const std::string file = FileOf(name);
  Diagnostics found;
  nlohmann::json json;
  std::string why;
  if (!IsSafeAssetName(name)) {
    found.Error(file, "", "'" + std::string(name) + "' is not a valid resource name");
  } else if (!ReadJsonFile(assets.PathOf(file), json, why)) {
    found.Error(file, "", why);
  } else if (!json.is_object()) {
    found.Error(file, "", "expected an object, got " + std::string(json.type_name()));
  } else {
    ReadContext ctx{file, &found, &assets, nullptr};
    JsonFieldReader reader(json, ctx, "");
    fields(reader);
    reader.ReportUnknownKeys();
    assets.Report(found);
    return true;
  }
  // Each failing branch above adds an issue, so front() has one to return.
  if (error) *error = "configuration asset " + found.Issues().front().ToString();
  assets.Report(found);
  return false;
}

void Resources::NoDatabase(std::string_view name, std::string* error) {
  const std::string message = "configuration asset " + FileOf(name) + ": no asset database is current";
  if (error) *error = message;
  // Without a database there is no Assets to report to, so the message goes straight to the
  // platform log.
  if (Platform* p = Platform::CurrentOrNull()) p->Log(LogLevel::Error, message);
}

}  // namespace ml
