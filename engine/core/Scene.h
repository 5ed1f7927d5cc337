#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ml {

class SceneObject;

// A loaded scene: its name, build index and root objects in order.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  size_t RootCount() const { return roots_.size(); }

 private:
  friend class World;
  friend class SceneObject;
  friend class Transform;
  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

// Builds a scene's content: called inside an activation batch, so the
// objects it creates are awoken together once it returns.
using SceneBuilder = std::function<void()>;

}  // namespace ml
