#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/Assets.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

// Configuration records by resource name: assets/config/<name>.json read
// into any type with Fields(FieldVisitor&), once per asset database (the
// records stay for the life of the process's database).
class Resources {
 public:
  // The record, or null when the file is missing or is not a JSON object;
  // then `error` (if given) holds one line naming the file and the fault,
  // which is also logged. Wrong-typed fields keep their defaults and are
  // logged; the record still loads.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view name, std::string* error = nullptr) {
    Assets* assets = Assets::CurrentOrNull();
    if (!assets) return Fail<T>(name, error);
    if (auto cached = assets->CachedRecord(typeid(T), name)) return std::static_pointer_cast<const T>(cached);
    auto record = std::make_shared<T>();
    if (!Read(
            *assets, name, [&](FieldVisitor& f) { record->Fields(f); }, error))
      return nullptr;
    assets->CacheRecord(typeid(T), std::string(name), record);
    return record;
  }

  // True when assets/config/<name>.json exists.
  static bool Exists(std::string_view name);
  // The file a resource name maps to, relative to the assets root.
  static std::string FileOf(std::string_view name);

  // Reads the file of `name` through `fields`; false (with `error`) when
  // it is missing or malformed.
  static bool Read(Assets& assets, std::string_view name, const std::function<void(FieldVisitor&)>& fields,
                   std::string* error);

 private:
  template <class T>
  static std::shared_ptr<const T> Fail(std::string_view name, std::string* error) {
    NoDatabase(name, error);
    return nullptr;
  }
  static void NoDatabase(std::string_view name, std::string* error);
};

}  // namespace ml
