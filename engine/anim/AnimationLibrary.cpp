/*
 * Hands out animation clips and controllers by name as shared read-only objects, loading each from
 * JSON under the root when first asked. Both lookups go the same way: stored object, remembered
 * failure, name check, load. A failure is reported when it happens; later requests for that file
 * get null and the same message. Objects given to Add are found without reading a file.
 */
#include "engine/anim/AnimationLibrary.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipLoader.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"

namespace ml {

AnimationLibrary::AnimationLibrary(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}

// Without the macro the path is relative, so it depends on the directory the process runs in.
std::filesystem::path AnimationLibrary::DefaultRoot() {
#ifdef MONEYLANE_SOURCE_DIR
  return std::filesystem::path(MONEYLANE_SOURCE_DIR) / "assets";
#else
  return "assets";
#endif
}

// Names become part of a file path, so each piece between slashes is checked to keep the path
// below the root. "Hero/Run" passes; "a/../b", "a//b" and "/a" do not.
bool AnimationLibrary::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    // When no slash is left, the end is clamped to the name's length; `start` then moves past it
    // and the loop ends.
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == ' ' || c == '.';
      if (!ok) return false;
    }
    start = end + 1;
  }
  return true;
}

// The issue is stored first, so listeners already find it in the list.
void AnimationLibrary::Report(const std::string& issue) {
  issues_.push_back(issue);
  issueReported.Invoke(issue);
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name, std::string* error) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const std::string file = "anim/clips/" + std::string(name) + ".json";
  if (auto it = failures_.find(file); it != failures_.end()) {
    if (error) *error = it->second;
    return nullptr;
  }
  std::string problem;
  std::shared_ptr<const AnimationClip> clip;
  if (!IsSafeName(name))
    problem = "animation clip name \"" + std::string(name) + "\" is not a valid asset name";
  else
    clip = LoadAnimationClip(root_ / file, file, std::string(name), problem);
  if (!clip) {
    // From now on the lookup above answers for this file, without reading it or reporting again.
    failures_[file] = problem;
    Report(problem);
    if (error) *error = problem;
    return nullptr;
  }
  clips_[std::string(name)] = clip;
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name, std::string* error) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  const std::string file = "anim/" + std::string(name) + ".json";
  if (auto it = failures_.find(file); it != failures_.end()) {
    if (error) *error = it->second;
    return nullptr;
  }
  std::string problem;
  std::vector<std::string> warnings;
  std::shared_ptr<const AnimatorController> controller;
  if (!IsSafeName(name))
    problem = "animator controller name \"" + std::string(name) + "\" is not a valid asset name";
  else
    controller = LoadAnimatorController(root_ / file, file, std::string(name), *this, problem, warnings);
  // Warnings are reported whether or not the load succeeded, and before the failure itself.
  for (const auto& w : warnings) Report(w);
  if (!controller) {
    failures_[file] = problem;
    Report(problem);
    if (error) *error = problem;
    return nullptr;
  }
  controllers_[std::string(name)] = controller;
  return controller;
}

// Replaces a stored controller of the same name; holders of the old one keep it alive through
// their own pointers. Null is ignored.
void AnimationLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
  if (controller) controllers_[controller->name] = std::move(controller);
}

// Stored objects are looked up before failures, so adding a clip also makes a name work that
// failed to load earlier.
void AnimationLibrary::Add(std::shared_ptr<const AnimationClip> clip) {
  if (clip) clips_[clip->name] = std::move(clip);
}

}  // namespace ml
