#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace ml {

class Behaviour;
class Component;
class SceneObject;
class Transform;

// All scene objects of the running game, their lifecycle, the scene list and
// the timed routines. One world is current at a time (the engine's).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // ---- objects ---------------------------------------------------------------
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // A dormant object tree used as a template for Instantiate.
  SceneObject* CreateTemplateObject(std::string name, Transform* parent = nullptr);
  void Destroy(Object* object);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(SceneObject* object);
  // Destroys every object now (with their callbacks) and drops all routines;
  // owners of engine systems call it before taking the systems down.
  void Clear();

  // Objects created while a batch is open get Awake/OnEnable only when the
  // outermost batch closes (scene building and template instantiation).
  void BeginActivationBatch();
  void EndActivationBatch();
  bool InActivationBatch() const { return batchDepth_ > 0; }

  // ---- scenes ----------------------------------------------------------------
  void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Loads at the end of the current frame; the old scene's objects are
  // destroyed first, except those kept with DontDestroyOnLoad.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // Performs a pending load now (the engine calls this at the end of a frame).
  void ProcessPendingSceneLoad();
  bool HasPendingSceneLoad() const { return !pendingScene_.empty(); }
  Scene& ActiveScene() { return *active_; }
  Scene& DontDestroyScene() { return *dontDestroy_; }
  // Runs when the old scene is gone and the new one (named) is about to be
  // built: the state a scene starts from is complete here.
  Event<Scene&> sceneBuilding;
  // Runs after a scene has been built and awoken ("run-on-load" hook).
  Event<Scene&> sceneLoaded;
  // Visits the roots of the loaded scenes (active scene first, then the
  // kept-on-load scene); the visitor returns false to stop.
  void ForEachLoadedRoot(const std::function<bool(SceneObject&)>& visit);
  // The live objects tagged `tag` that are active in the hierarchy, in the
  // order ForEachLoadedRoot's walk meets them (the default tag excepted:
  // nearly every object has it, and it is not kept).
  std::vector<SceneObject*> ActiveTagged(std::string_view tag) const;
  // Keeps the tag lists: `object` (live, not a template) changes its tag.
  void Retag(SceneObject& object, std::string_view from, std::string_view to);

  // ---- frame hooks (called by the engine) -------------------------------------
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunRoutines() { routines_.Step(); }
  void FlushDestroyed();
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  RoutineScheduler& Routines() { return routines_; }
  // Behaviours on the per-frame Update list (a frame's work; may count a
  // few removed since the last compaction).
  size_t UpdatingBehaviourCount() const;

  // Transforms with change tracking whose world frame changed since the last
  // call; each is returned once and recomputed.
  std::vector<Transform*> TakeChangedTransforms();
  // The same into `out` (cleared first), so a caller can reuse its buffer.
  void TakeChangedTransforms(std::vector<Transform*>& out);

  // Counts changes of the object structure: a parent, an active flag, a
  // component attached, enabled, disabled or marked for destruction. Caches
  // over the hierarchy compare it to know when to look again.
  uint64_t StructureVersion() const { return structureVersion_; }
  void NoteStructureChange() { ++structureVersion_; }
  // Counts parent changes alone: what an object's chain of ancestors is.
  uint64_t HierarchyVersion() const { return hierarchyVersion_; }
  void NoteHierarchyChange() { ++hierarchyVersion_; }

  // An inactive object whose contents nothing needs until it is shown (a
  // copy of a template of data alone, such as the sceneries of the biomes
  // not in use) can wait: `fill` makes its children and components at its
  // first activation, or when a path lookup goes through it, just as they
  // would have been made with it. Until then it has neither.
  using DormantFill = std::function<void(SceneObject&)>;
  void MakeDormant(SceneObject& object, DormantFill fill);
  // Makes a dormant object's contents now; nothing for any other object.
  void FillDormant(SceneObject& object);
  // How a dormant object's contents are made (null for any other object).
  const DormantFill* DormantFillOf(const SceneObject& object) const;

  // ---- internals used by SceneObject / Component -----------------------------
  void OnComponentAttached(Component* c);
  void OnEnabledChanged(Component* c);
  void OnActiveChanged(SceneObject* o);
  void QueueChangedTransform(const Transform& t);

 private:
  friend class Transform;
  friend class Behaviour;
  friend class SceneObject;
  void ForgetDormant(const SceneObject& object);
  SceneObject* MakeObject(std::string name, Transform* parent, bool asTemplate);
  void Refresh(Component* c);
  size_t CollectTree(SceneObject* root);
  void RefreshTree(SceneObject* root);
  void DestroyTreeNow(SceneObject* o);
  void TearDownTree(SceneObject* o);
  void TearDownComponent(Component* c);
  void Unregister(Component* c);
  void DestroyComponentNow(Component* c);
  void CompactBehaviours();
  template <void (Behaviour::*Hook)()>
  void RunHook(int hook);
  void CompactHook(int hook);
  void RebuildReady(int hook);
  template <void (Behaviour::*Hook)()>
  void RunHookFrom(int hook, size_t from, size_t end);
  // Counts changes of what the hook walks look at: a behaviour started,
  // enabled, disabled or gone.
  void NoteRunChange() { ++runVersion_; }
  std::unique_ptr<SceneObject> Detach(SceneObject* o);

  struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
  };
  std::vector<SceneEntry> registry_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* dontDestroy_ = nullptr;
  Scene* templates_ = nullptr;
  std::string pendingScene_;

  std::vector<Behaviour*> behaviours_;  // null entries are compacted each frame
  bool behavioursDirty_ = false;
  // Per-frame hook lists (fixed update, update, late update), in attach order.
  // `ready` holds the ones a walk would call (started, enabled, hook in use),
  // rebuilt when that may have changed: most of a course sleeps.
  struct HookList {
    std::vector<Behaviour*> items;
    bool dirty = false;
    std::vector<Behaviour*> ready;
    uint64_t readyVersion = UINT64_MAX;
  };
  HookList hooks_[3];
  std::vector<ObjectId> startQueue_;
  // Some behaviour in the queue is enabled and may start: the rest of a
  // level's queue is behaviours disabled before their first frame, which
  // no walk would start.
  bool startDue_ = false;
  std::vector<ObjectId> destroyQueue_;
  std::vector<ObjectId> batchObjects_;
  std::vector<ObjectId> batchComponents_;
  int batchDepth_ = 0;
  std::vector<ObjectId> changedTransforms_;
  std::vector<std::pair<ObjectId, DormantFill>> dormant_;  // a few per scene
  std::vector<ObjectId> treeIds_;                          // scratch of the tree walks, see CollectTree
  // Live objects by tag, in no order, so a search by tag looks at the few
  // that carry it instead of walking thousands.
  std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
  uint64_t structureVersion_ = 0;
  uint64_t hierarchyVersion_ = 0;
  uint64_t runVersion_ = 0;
  RoutineScheduler routines_;
  World* previous_ = nullptr;
};

}  // namespace ml
