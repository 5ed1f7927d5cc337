#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Diagnostics.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

class Assets;

// An "@path" reference read from a file, resolved once the file's whole
// object tree exists.
struct PendingRef {
  FieldValue value;   // a FieldKind::Ref
  std::string path;   // without the "@"
  std::string field;  // for messages
};

// What a reader needs besides the JSON: where messages go, how asset names
// resolve, and where "@path" references wait (null: none allowed here).
struct ReadContext {
  std::string file;
  Diagnostics* diagnostics = nullptr;
  Assets* assets = nullptr;
  std::vector<PendingRef>* refs = nullptr;
};

// Reads fields from a JSON object: unknown names are skipped (with a
// warning), missing ones keep their defaults, and a value of the wrong type
// keeps the default of that field alone (with an error naming it).
class JsonFieldReader final : public FieldVisitor {
 public:
  // `fieldPrefix` names the owner in messages ("Exit/StageChip");
  // `reserved` keys belong to the owner, not to its fields.
  JsonFieldReader(const nlohmann::json& object, ReadContext& context, std::string fieldPrefix,
                  std::vector<std::string_view> reserved = {});

  void Visit(std::string_view name, FieldValue value) override;
  // Warns about every key that no field (and no reserved name) used.
  void ReportUnknownKeys() const;

  // Reads a record's fields from `object`, reporting unknown keys.
  template <class T>
  static void ReadRecord(const nlohmann::json& object, T& record, ReadContext& context, std::string fieldPrefix = {}) {
    JsonFieldReader reader(object, context, std::move(fieldPrefix));
    record.Fields(reader);
    reader.ReportUnknownKeys();
  }

 private:
  const nlohmann::json& object_;
  ReadContext& context_;
  std::string prefix_;
  std::vector<std::string_view> reserved_;
  std::vector<std::string> used_;
};

// Reads one value into `value`; false (value unchanged, error reported)
// when the JSON does not fit.
bool ReadJsonValue(const nlohmann::json& json, FieldValue value, ReadContext& context, const std::string& field);

// Parses colours written as "#rrggbb", "#rrggbbaa", [r, g, b(, a)] or
// {"r":..,"g":..,"b":..,"a":..}.
bool ParseColor(const nlohmann::json& json, Color& out);

}  // namespace ml
