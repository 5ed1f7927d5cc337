#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/reflect/Diagnostics.h"

namespace ml {

class Assets;
class SceneObject;

// What the validator loaded, handed to each rule; rules report faults here.
class ContentCheck {
 public:
  struct LoadedPrefab {
    std::string name;  // "stage/Chip_Gates"
    std::string file;  // "prefabs/stage/Chip_Gates.json"
    SceneObject* root;
  };
  struct LoadedScene {
    std::string name;
    std::string file;
    std::vector<SceneObject*> roots;  // dormant copies, never awoken
  };

  explicit ContentCheck(Assets& assets) : assets_(assets) {}

  Assets& GetAssets() { return assets_; }
  const std::vector<LoadedPrefab>& Prefabs() const { return prefabs_; }
  const std::vector<LoadedScene>& Scenes() const { return scenes_; }
  // Resource names of every config/*.json.
  const std::vector<std::string>& ConfigNames() const { return configs_; }
  // The loaded prefab of that name, or null.
  const LoadedPrefab* FindPrefab(std::string_view name) const;

  void Fault(std::string file, std::string field, std::string message) {
    found_.Error(std::move(file), std::move(field), std::move(message));
  }
  void Warn(std::string file, std::string field, std::string message) {
    found_.Warn(std::move(file), std::move(field), std::move(message));
  }
  const Diagnostics& Found() const { return found_; }

 private:
  friend class ContentValidator;
  Assets& assets_;
  std::vector<LoadedPrefab> prefabs_;
  std::vector<LoadedScene> scenes_;
  std::vector<std::string> configs_;
  Diagnostics found_;
};

// Content rules beyond "everything loads and every reference resolves",
// added by the modules that know them (the game adds its own from ml_game).
class ValidatorRules {
 public:
  using Rule = std::function<void(ContentCheck&)>;

  // A rule of the same name replaces the earlier one.
  static void Add(std::string name, Rule rule);
  static void Remove(std::string_view name);
  static std::vector<std::string> Names();
  // Runs every rule, in the order they were added.
  static void Run(ContentCheck& check);

  // Checks that config/<resourceName>.json exists and reads as a T (its
  // faults are reported while loading).
  template <class T>
  static void AddRecord(const std::string& resourceName) {
    Add("record " + resourceName, [resourceName](ContentCheck& check) {
      if (!Resources::Exists(resourceName)) {
        check.Fault(Resources::FileOf(resourceName), "", "missing configuration asset");
        return;
      }
      Resources::Load<T>(resourceName);
    });
  }
};

}  // namespace ml
