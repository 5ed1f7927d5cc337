#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace ml {

class AnimationClip;
class AnimatorController;

// Animation content by name: controllers from "anim/<name>.json", clips
// from "anim/clips/<name>.json" under the asset root. Each is loaded once
// and shared; a failed load is reported once and remembered.
class AnimationLibrary {
 public:
  explicit AnimationLibrary(std::filesystem::path assetRoot);

  // The source tree's assets folder (the default for tests and tools).
  static std::filesystem::path DefaultRoot();
  const std::filesystem::path& Root() const { return root_; }

  // Null, with `error` set, when the asset is missing or broken. A
  // controller with a faulty state or transition still loads; its problems
  // are reported through Issues().
  std::shared_ptr<const AnimatorController> Controller(std::string_view name, std::string* error = nullptr);
  std::shared_ptr<const AnimationClip> Clip(std::string_view name, std::string* error = nullptr);

  // Content made in code, found by name like loaded content.
  void Add(std::shared_ptr<const AnimatorController> controller);
  void Add(std::shared_ptr<const AnimationClip> clip);

  // Every problem met so far ("anim/clips/Run.json: not found").
  const std::vector<std::string>& Issues() const { return issues_; }
  // Raised for each new problem (the runtime forwards it to the log).
  Event<const std::string&> issueReported;

  // Names are '/'-separated paths of letters, digits, '_', '-', ' ' and '.'
  // that stay inside the folder.
  static bool IsSafeName(std::string_view name);

 private:
  void Report(const std::string& issue);

  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::string, std::less<>> failures_;  // file -> error
  std::vector<std::string> issues_;
};

}  // namespace ml
