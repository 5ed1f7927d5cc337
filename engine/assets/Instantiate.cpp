/*
 * Makes live copies of prefabs and scene objects. The overloads check their input, log a null or
 * empty original, and pass the rest to CloneLive, which does the cloning inside an activation
 * batch. CounterpartIn then finds a component's twin in a finished copy by its place in the tree.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TreeCloner.h"

namespace ml {
namespace {

void LogError(const std::string& message) {
  // Without a current Platform the message is dropped.
  if (Platform* p = Platform::CurrentOrNull()) p->Log(LogLevel::Error, message);
}

// Position and rotation come as a pair: rotation is dereferenced whenever position is set, so both
// are given or both are null.
SceneObject* CloneLive(const SceneObject& original, Transform* parent, const Vec3* position, const Quat* rotation) {
  World& world = original.GetWorld();
  Diagnostics issues;
  world.BeginActivationBatch();
  SceneObject* copy = CloneTree(original, parent, /*asTemplate=*/false, &issues);
  copy->SetName(original.Name() + "(Clone)");
  // Name and placement are set before the batch ends, so the first Awake already sees them. After
  // EndActivationBatch they would come too late.
  if (position) copy->GetTransform().SetPositionAndRotation(*position, *rotation);
  world.EndActivationBatch();
  if (!issues.Empty()) {
    // Clone problems don't cancel the copy; they go to the current Assets, or to the log when
    // there is none.
    if (Assets* assets = Assets::CurrentOrNull())
      assets->Report(issues);
    else
      LogError(issues.ToString());
  }
  return copy;
}

const SceneObject* TemplateRoot(const Prefab& prefab) {
  const SceneObject* root = prefab.Root();
  // The root is null both for an empty prefab and for one that failed to load; IsNone() picks the
  // message.
  if (!root)
    LogError(prefab.IsNone() ? "Instantiate: the template is empty"
                             : "Instantiate: prefab '" + prefab.Name() + "' could not be loaded");
  return root;
}

}  // namespace

SceneObject* Instantiate(const Prefab& original, Transform* parent) {
  const SceneObject* root = TemplateRoot(original);
  return root ? CloneLive(*root, parent, nullptr, nullptr) : nullptr;
}

SceneObject* Instantiate(const Prefab& original, const Vec3& position, const Quat& rotation, Transform* parent) {
  const SceneObject* root = TemplateRoot(original);
  return root ? CloneLive(*root, parent, &position, &rotation) : nullptr;
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
  if (!original) {
    LogError("Instantiate: the original object is null");
    return nullptr;
  }
  return CloneLive(*original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject* original, const Vec3& position, const Quat& rotation, Transform* parent) {
  if (!original) {
    LogError("Instantiate: the original object is null");
    return nullptr;
  }
  return CloneLive(*original, parent, &position, &rotation);
}

// Relies on the copy still having the original's child and component order, so a change made in
// Awake can lead to null or to a different component.
Component* CounterpartIn(const SceneObject& originalRoot, const SceneObject& copyRoot, const Component& c) {
  // Same path of child indices, same position among the object's components.
  std::vector<int> indices;
  for (const Transform* t = &c.GetTransform(); t && t != &originalRoot.GetTransform(); t = t->Parent())
    indices.push_back(t->GetSiblingIndex());
  const SceneObject* o = &copyRoot;
  // The indices were gathered from the component upwards, so they are followed in reverse. For
  // child 2 of the root's child 0 the list is {2, 0}, and the walk takes child 0, then child 2.
  for (auto it = indices.rbegin(); it != indices.rend() && o; ++it) {
    Transform* child = o->GetTransform().GetChild(*it);
    o = child ? &child->GetSceneObject() : nullptr;
  }
  if (!o) return nullptr;
  // A Transform is returned straight from the object found, without a search through Components().
  if (dynamic_cast<const Transform*>(&c)) return &const_cast<SceneObject*>(o)->GetTransform();
  const auto& from = c.GetSceneObject().Components();
  // Bounded by both lists, so a copy with fewer components gives null instead of reading past its
  // end.
  for (size_t i = 0; i < from.size() && i < o->Components().size(); ++i)
    if (from[i].get() == &c) return o->Components()[i].get();
  return nullptr;
}

}  // namespace ml
