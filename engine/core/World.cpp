/*
 * Holds the scenes and drives the life of what is in them: creation, waking, enabling, starting,
 * per-frame hooks and destruction. Changes of active or enabled state end in Refresh, which
 * compares what a component should be with what it has been told and runs the callbacks that are
 * due. Refresh queues first starts, RunStart works the queue off, and from then on RunHook calls
 * the behaviour. Since callbacks may create or destroy objects midway, the queues hold ids that
 * are resolved on use, and the behaviour lists get null holes that a later compaction removes.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace ml {
namespace {
World* g_world = nullptr;

Behaviour* AsBehaviour(Component* c) { return c->IsBehaviour() ? static_cast<Behaviour*>(c) : nullptr; }

Scene* MakeScene(std::vector<std::unique_ptr<Scene>>& scenes, std::string name, int index) {
  scenes.push_back(std::make_unique<Scene>(std::move(name), index));
  return scenes.back().get();
}

}  // namespace

// The newest world becomes current and remembers the one before, so worlds must end in the reverse
// order of their making.
World::World() : previous_(g_world) {
  g_world = this;
  active_ = MakeScene(scenes_, "Untitled", -1);
  dontDestroy_ = MakeScene(scenes_, "DontDestroyOnLoad", -1);
  templates_ = MakeScene(scenes_, "Templates", -1);
}

World::~World() {
  // Cleared while still current, as teardown callbacks may ask for World::Current().
  Clear();
  g_world = previous_;
}

void World::Clear() {
  // Routines first: their frames may hold references into objects.
  routines_.Clear();
  for (Scene* s : {active_, dontDestroy_, templates_}) {
    while (!s->roots_.empty()) DestroyTreeNow(s->roots_.back().get());
  }
  destroyQueue_.clear();
  startQueue_.clear();
  startDue_ = false;
  dormant_.clear();
  CompactBehaviours();
}

World& World::Current() {
  assert(g_world && "no world is current");
  return *g_world;
}

World* World::CurrentOrNull() { return g_world; }

// ---- objects -------------------------------------------------------------------

SceneObject* World::MakeObject(std::string name, Transform* parent, bool asTemplate) {
  std::unique_ptr<SceneObject> obj(new SceneObject(*this, std::move(name)));
  SceneObject* raw = obj.get();
  if (parent) {
    SceneObject& p = parent->GetSceneObject();
    raw->parent_ = &p;
    // A child takes its parent's template state, whatever asTemplate says, and starts active only
    // if the parent is active in the hierarchy.
    raw->isTemplate_ = p.isTemplate_;
    raw->activeInHierarchy_ = !raw->isTemplate_ && p.activeInHierarchy_;
    p.children_.push_back(std::move(obj));
  } else {
    raw->isTemplate_ = asTemplate;
    raw->activeInHierarchy_ = !asTemplate;
    raw->scene_ = asTemplate ? templates_ : active_;
    raw->scene_->roots_.push_back(std::move(obj));
  }
  // In a batch the callbacks wait for EndActivationBatch; a template gets none, so it is not
  // listed.
  if (batchDepth_ > 0 && !raw->isTemplate_) {
    raw->batchPending_ = true;
    batchObjects_.push_back(raw->Id());
  }
  return raw;
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
  return MakeObject(std::move(name), parent, false);
}

SceneObject* World::CreateTemplateObject(std::string name, Transform* parent) {
  return MakeObject(std::move(name), parent, true);
}

void World::Destroy(Object* object) {
  if (!object || object->destroyRequested_) return;
  if (dynamic_cast<Transform*>(object)) return;  // a transform goes with its object
  // The flag keeps a second request out of the queue and hides a component from GetComponent at
  // once, while the freeing waits for FlushDestroyed.
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object->Id());
}

void World::DestroyImmediate(Object* object) {
  if (!object || dynamic_cast<Transform*>(object)) return;
  if (auto* o = dynamic_cast<SceneObject*>(object)) {
    DestroyTreeNow(o);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(c);
  }
}

void World::DontDestroyOnLoad(SceneObject* object) {
  if (!object || object->isTemplate_) return;
  SceneObject* root = object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == dontDestroy_) return;
  std::unique_ptr<SceneObject> owned = Detach(root);
  root->scene_ = dontDestroy_;
  dontDestroy_->roots_.push_back(std::move(owned));
}

// Hands over ownership but leaves parent_ and scene_ as they were; the caller must set them anew
// or let the object die.
std::unique_ptr<SceneObject> World::Detach(SceneObject* o) {
  auto& list = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
  assert(it != list.end());
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void World::BeginActivationBatch() { ++batchDepth_; }

void World::EndActivationBatch() {
  assert(batchDepth_ > 0);
  if (--batchDepth_ > 0) return;
  // Taken out first, so that a callback opening a batch of its own fills fresh lists.
  std::vector<ObjectId> objects = std::move(batchObjects_);
  std::vector<ObjectId> components = std::move(batchComponents_);
  batchObjects_.clear();
  batchComponents_.clear();
  // The flags all fall before the first Refresh: an Awake may already toggle an object further
  // down the list, and Refresh would ignore one still pending.
  for (ObjectId id : objects)
    if (auto* o = static_cast<SceneObject*>(Object::Resolve(id))) o->batchPending_ = false;
  for (ObjectId id : components)
    if (auto* c = static_cast<Component*>(Object::Resolve(id))) Refresh(c);
}

// ---- lifecycle -----------------------------------------------------------------

void World::OnComponentAttached(Component* c) {
  if (auto* b = AsBehaviour(c)) {
    b->listIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    // Templates never run; they stay out of the per-frame lists.
    for (int h = 0; h < Behaviour::HOOK_COUNT && !c->owner_->isTemplate_; ++h) {
      b->hookIndex_[h] = hooks_[h].items.size();
      hooks_[h].items.push_back(b);
    }
  }
  if (c->owner_->isTemplate_) return;
  if (batchDepth_ > 0) {
    batchComponents_.push_back(c->Id());
    return;
  }
  Refresh(c);
}

void World::OnEnabledChanged(Component* c) {
  // Its own entry in batchComponents_ brings it to Refresh later, with the enabled state it has by
  // then.
  if (c->owner_->batchPending_) return;
  Refresh(c);
}

// The one place where Awake and OnEnable are run, and OnDisable outside teardown. awoken_ and
// enableApplied_ record what the component has been told, so calling this again with nothing
// changed does nothing. Each is set before its callback, so a nested call does not repeat it.
void World::Refresh(Component* c) {
  SceneObject* o = c->owner_;
  if (o->isTemplate_ || o->batchPending_) return;
  if (!o->activeInHierarchy_) {
    if (c->enableApplied_) {
      c->enableApplied_ = false;
      NoteRunChange();
      c->OnDisable();
    }
    return;
  }
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!o->activeInHierarchy_ || !Object::IsAlive(c->Id())) return;
  }
  // Worked out after Awake, so a component whose Awake clears enabled_ gets no OnEnable.
  const bool want = c->enabled_ && o->activeInHierarchy_;
  if (want && !c->enableApplied_) {
    c->enableApplied_ = true;
    NoteRunChange();
    if (auto* b = AsBehaviour(c); b && !b->started_) {
      if (!b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.push_back(b->Id());
      }
      // Set even if the entry was queued long ago: RunStart keeps the entries of disabled
      // behaviours but drops this flag, and without it would not look at them again.
      startDue_ = true;
    }
    c->OnEnable();
  } else if (!want && c->enableApplied_) {
    c->enableApplied_ = false;
    NoteRunChange();
    c->OnDisable();
  }
}

void World::MakeDormant(SceneObject& object, DormantFill fill) {
  if (object.isTemplate_ || object.activeInHierarchy_ || !fill) return;
  ForgetDormant(object);
  object.dormant_ = true;
  dormant_.emplace_back(object.Id(), std::move(fill));
}

// The result points into dormant_, so it holds only until an entry is added or removed.
const World::DormantFill* World::DormantFillOf(const SceneObject& object) const {
  if (!object.dormant_) return nullptr;
  for (const auto& [id, fill] : dormant_)
    if (id == object.Id()) return &fill;
  return nullptr;
}

void World::ForgetDormant(const SceneObject& object) {
  std::erase_if(dormant_, [&object](const auto& entry) { return entry.first == object.Id(); });
}

void World::FillDormant(SceneObject& object) {
  if (!object.dormant_) return;
  object.dormant_ = false;
  auto it = std::find_if(dormant_.begin(), dormant_.end(),
                         [&object](const auto& entry) { return entry.first == object.Id(); });
  if (it == dormant_.end()) return;
  // Moved out and erased before the call: the fill may itself make objects dormant, which can
  // relocate the vector under the iterator.
  DormantFill fill = std::move(it->second);
  dormant_.erase(it);
  fill(object);
}

void World::OnActiveChanged(SceneObject* root) {
  // Recompute the hierarchy flags first, then run the callbacks.
  std::vector<ObjectId> changed;
  const bool parentActive = root->parent_ ? root->parent_->activeInHierarchy_ : !root->isTemplate_;
  struct Frame {
    SceneObject* o;
    bool parentActive;
  };
  std::vector<Frame> stack{{root, parentActive}};
  while (!stack.empty()) {
    Frame f = stack.back();
    stack.pop_back();
    const bool now = !f.o->isTemplate_ && f.parentActive && f.o->activeSelf_;
    // Made while still inactive, the contents wake below with the rest, in
    // the order they would have had all along.
    if (now && f.o->dormant_) FillDormant(*f.o);
    // Children made by a fill were born inactive, as their parent's flag is still the old one at
    // that point, so they too flip here and are listed.
    if (now != f.o->activeInHierarchy_) {
      f.o->activeInHierarchy_ = now;
      changed.push_back(f.o->Id());
    }
    // Pushed in reverse so that the first child is popped first, giving pre-order: a parent's
    // callbacks run before its children's.
    for (auto it = f.o->children_.rbegin(); it != f.o->children_.rend(); ++it) stack.push_back({it->get(), now});
  }
  for (ObjectId id : changed) {
    auto* o = static_cast<SceneObject*>(Object::Resolve(id));
    if (!o) continue;
    // Still in an open batch: the flag is up to date, and EndActivationBatch will refresh the
    // components.
    if (o->batchPending_) {
      if (!o->activeInHierarchy_) routines_.NoteHostsMayHaveLapsed();
      continue;
    }
    // Routines end before the OnDisable calls below, and also for behaviours that are disabled
    // already, which Refresh passes over.
    if (!o->activeInHierarchy_) {
      for (auto& c : o->components_)
        if (auto* b = AsBehaviour(c.get())) routines_.StopAll(*b);
    }
    for (size_t i = 0; i < o->components_.size(); ++i) Refresh(o->components_[i].get());
  }
}

// Pre-order list of a subtree appended to the shared buffer, so callbacks
// that change the tree do not disturb the walk. Nested walks (a callback
// destroying another tree) append behind and drop their part when done, so
// one buffer serves every walk without allocating.
size_t World::CollectTree(SceneObject* root) {
  const size_t base = treeIds_.size();
  root->Walk([this](SceneObject& o) {
    treeIds_.push_back(o.Id());
    return true;
  });
  return base;
}

void World::RefreshTree(SceneObject* root) {
  const size_t base = CollectTree(root);
  const size_t end = treeIds_.size();
  for (size_t k = base; k < end; ++k) {
    auto* o = static_cast<SceneObject*>(Object::Resolve(treeIds_[k]));
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) Refresh(o->components_[i].get());
  }
  treeIds_.resize(base);
}

// Counterpart of Refresh on the way out: OnDisable only for a component whose enabling was
// applied, OnDestroy only for one that was awoken. Nothing is freed here.
void World::TearDownComponent(Component* c) {
  if (c->enableApplied_) {
    c->enableApplied_ = false;
    NoteRunChange();
    c->OnDisable();
  }
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  Unregister(c);
}

void World::Unregister(Component* c) {
  // The teardown walk and the sweep after it both come here.
  if (c->unregistered_) return;
  c->unregistered_ = true;
  if (auto* b = AsBehaviour(c)) {
    NoteRunChange();
    routines_.StopAll(*b);
    // The entry is blanked, not erased, so walks by index keep their place. The comparison matters
    // for the hook lists below too: a template was never put in them, and a behaviour with an
    // unused hook may have left, so the stored index may belong to another.
    if (b->listIndex_ < behaviours_.size() && behaviours_[b->listIndex_] == b) {
      behaviours_[b->listIndex_] = nullptr;
      behavioursDirty_ = true;
    }
    for (int h = 0; h < Behaviour::HOOK_COUNT; ++h) {
      HookList& list = hooks_[h];
      const size_t i = b->hookIndex_[h];
      if (i < list.items.size() && list.items[i] == b) {
        list.items[i] = nullptr;
        list.dirty = true;
      }
    }
  }
}

void World::TearDownTree(SceneObject* root) {
  const size_t base = CollectTree(root);
  const size_t end = treeIds_.size();
  for (size_t k = base; k < end; ++k) {
    // By index: nested teardowns may grow the buffer meanwhile.
    auto* o = static_cast<SceneObject*>(Object::Resolve(treeIds_[k]));
    if (!o) continue;
    o->destroyRequested_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) TearDownComponent(o->components_[i].get());
  }
  treeIds_.resize(base);
}

void World::DestroyTreeNow(SceneObject* o) {
  const ObjectId id = o->Id();
  TearDownTree(o);
  // A callback may have destroyed this very object, so the pointer is looked up again.
  o = static_cast<SceneObject*>(Object::Resolve(id));
  if (!o) return;
  // Components added by teardown callbacks are unregistered too.
  o->Walk([this](SceneObject& x) {
    for (auto& c : x.components_) Unregister(c.get());
    return true;
  });
  std::unique_ptr<SceneObject> owned = Detach(o);
  owned.reset();
}

void World::DestroyComponentNow(Component* c) {
  const ObjectId id = c->Id();
  TearDownComponent(c);
  if (!Object::IsAlive(id)) return;
  SceneObject* owner = c->owner_;
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    list.erase(it);
    // Rebuilt from what is left, as two types can share one of the 64 bits and clearing the bit
    // could hide the other.
    owner->RefreshTypeMask();
  }
}

void World::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    // OnDestroy callbacks may queue more; those land in the emptied member and get the next round,
    // before this returns. A child queued along with its parent resolves to null once the parent's
    // tree is gone.
    std::vector<ObjectId> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue) {
      Object* obj = Object::Resolve(id);
      if (!obj) continue;
      if (auto* o = dynamic_cast<SceneObject*>(obj)) {
        DestroyTreeNow(o);
      } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponentNow(c);
      }
    }
  }
  CompactBehaviours();
}

void World::CompactBehaviours() {
  if (!behavioursDirty_) return;
  // Slides the live entries down over the holes: A, null, B becomes A, B and B's index drops from
  // 2 to 1. An index walk in progress would miss entries, so this belongs between walks.
  size_t w = 0;
  for (size_t r = 0; r < behaviours_.size(); ++r) {
    if (Behaviour* b = behaviours_[r]) {
      b->listIndex_ = w;
      behaviours_[w++] = b;
    }
  }
  behaviours_.resize(w);
  behavioursDirty_ = false;
}

// ---- frame hooks -----------------------------------------------------------------

// Behaviours disabled before their first frame stay queued in their place;
// the queue is compacted in place, as a Start may queue more behind.
void World::RunStart() {
  if (!startDue_) return;
  // A Start below may enable one met earlier in this walk: it waits for
  // the next frame's walk, as it would in its place in the queue.
  startDue_ = false;
  size_t kept = 0;
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    const ObjectId id = startQueue_[i];
    auto* b = static_cast<Behaviour*>(Object::Resolve(id));
    if (!b || b->started_) continue;
    if (!b->enableApplied_) {
      // Kept entries are written back no further than the reading place, so none unread is
      // overwritten: with A and C disabled, A B C leaves A C. startQueued_ stays set, so enabling
      // one does not queue it twice.
      startQueue_[kept++] = id;
      continue;
    }
    // Set ahead of the call, so that a disable and enable inside Start does not queue it again.
    b->started_ = true;
    b->startQueued_ = false;
    NoteRunChange();
    b->Start();
  }
  startQueue_.resize(kept);
}

// A behaviour whose class left a hook empty marked it unused on its first
// call; it is skipped from then on and leaves the list at the next tidy.
// The walk calls the ready list; once a call changes what is ready, the rest
// of the walk looks at each behaviour in the list as it comes, as if it had
// looked at every one from the start.
template <void (Behaviour::*Hook)()>
void World::RunHook(int hook) {
  HookList& list = hooks_[hook];
  const unsigned char bit = static_cast<unsigned char>(1u << hook);
  if (list.readyVersion != runVersion_) RebuildReady(hook);
  // Fixed before the first call: behaviours attached during the pass sit at n or beyond and wait
  // for the next.
  const size_t n = list.items.size();
  const uint64_t version = runVersion_;
  size_t from = n;
  for (size_t r = 0; r < list.ready.size(); ++r) {
    Behaviour* b = list.ready[r];
    // Read now, as b may be gone after its call. With items A B C D and ready A B D, a change
    // during B gives from = 2, so C and D are then checked one by one.
    const size_t at = b->hookIndex_[hook];
    (b->*Hook)();
    // Changed: the behaviour itself may be gone, so it is not looked at.
    if (runVersion_ != version) {
      from = at + 1;
      break;
    }
    if (b->unusedHooks_ & bit) {
      list.dirty = true;
      // A value that runVersion_ does not reach forces RebuildReady on the next pass, dropping the
      // unused entry.
      list.readyVersion = UINT64_MAX;
    }
  }
  RunHookFrom<Hook>(hook, from, n);
  CompactHook(hook);
}

template <void (Behaviour::*Hook)()>
void World::RunHookFrom(int hook, size_t from, size_t end) {
  HookList& list = hooks_[hook];
  const unsigned char bit = static_cast<unsigned char>(1u << hook);
  for (size_t i = from; i < end; ++i) {
    Behaviour* b = list.items[i];
    if (!b) continue;
    if (b->unusedHooks_ & bit) {
      list.dirty = true;
      continue;
    }
    if (b->started_ && b->enableApplied_ && !(b->restingHooks_ & bit)) (b->*Hook)();
  }
}

void World::RebuildReady(int hook) {
  HookList& list = hooks_[hook];
  const unsigned char bit = static_cast<unsigned char>(1u << hook);
  list.ready.clear();
  for (Behaviour* b : list.items) {
    if (!b) continue;
    if (b->unusedHooks_ & bit) {
      list.dirty = true;
      continue;
    }
    if (b->started_ && b->enableApplied_ && !(b->restingHooks_ & bit)) list.ready.push_back(b);
  }
  list.readyVersion = runVersion_;
}

void World::CompactHook(int hook) {
  HookList& list = hooks_[hook];
  if (!list.dirty) return;
  const unsigned char bit = static_cast<unsigned char>(1u << hook);
  size_t w = 0;
  for (Behaviour* b : list.items) {
    if (!b || (b->unusedHooks_ & bit)) continue;
    b->hookIndex_[hook] = w;
    list.items[w++] = b;
  }
  list.items.resize(w);
  list.dirty = false;
}

void World::RunFixedUpdate() { RunHook<&Behaviour::FixedUpdate>(Behaviour::HOOK_FIXED_UPDATE); }

// Length of the Update list: disabled and not yet started behaviours count too, and a hole does
// until the next tidy.
size_t World::UpdatingBehaviourCount() const { return hooks_[Behaviour::HOOK_UPDATE].items.size(); }

void World::RunUpdate() { RunHook<&Behaviour::Update>(Behaviour::HOOK_UPDATE); }

void World::RunLateUpdate() { RunHook<&Behaviour::LateUpdate>(Behaviour::HOOK_LATE_UPDATE); }

void World::SendApplicationPause(bool paused) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // Needs neither an enabled component nor a started one, just an awoken one on an active
    // object.
    if (b && b->awoken_ && b->owner_->activeInHierarchy_) b->OnApplicationPause(paused);
  }
}

void World::SendApplicationQuit() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->awoken_ && b->owner_->activeInHierarchy_) b->OnApplicationQuit();
  }
}

void World::QueueChangedTransform(const Transform& t) { changedTransforms_.push_back(t.Id()); }

std::vector<Transform*> World::TakeChangedTransforms() {
  std::vector<Transform*> out;
  TakeChangedTransforms(out);
  return out;
}

void World::TakeChangedTransforms(std::vector<Transform*>& out) {
  out.clear();
  for (ObjectId id : changedTransforms_) {
    if (auto* t = static_cast<Transform*>(Object::Resolve(id))) {
      t->queued_ = false;
      // Made clean here, because MarkDirty returns at once on a dirty transform and its next move
      // would not be queued.
      t->Recompute();
      out.push_back(t);
    }
  }
  changedTransforms_.clear();
}

// ---- scenes ----------------------------------------------------------------------

void World::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
  for (auto& e : registry_) {
    if (e.name == name) {
      e.buildIndex = buildIndex;
      e.builder = std::move(builder);
      return;
    }
  }
  registry_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool World::HasScene(std::string_view name) const {
  return std::any_of(registry_.begin(), registry_.end(), [&](const SceneEntry& e) { return e.name == name; });
}

void World::LoadScene(std::string_view name) { pendingScene_ = std::string(name); }

void World::LoadScene(int buildIndex) {
  for (auto& e : registry_)
    if (e.buildIndex == buildIndex) pendingScene_ = e.name;
}

void World::ProcessPendingSceneLoad() {
  if (pendingScene_.empty()) return;
  const std::string name = std::move(pendingScene_);
  // Emptied before building, so a builder or listener may ask for the next load.
  pendingScene_.clear();
  auto entry = std::find_if(registry_.begin(), registry_.end(), [&](const SceneEntry& e) { return e.name == name; });
  if (entry == registry_.end()) {
    std::fprintf(stderr, "scene '%s' is not registered; load ignored\n", name.c_str());
    return;
  }
  // Unload the active scene first, so its singletons are gone before the
  // new scene's objects are awoken.
  while (!active_->roots_.empty()) DestroyTreeNow(active_->roots_.front().get());
  CompactBehaviours();
  active_->name_ = entry->name;
  active_->buildIndex_ = entry->buildIndex;
  // A copy, as the builder may register scenes and so move the entries of registry_ while it runs.
  const SceneBuilder builder = entry->builder;
  sceneBuilding.Invoke(*active_);
  // The batch holds back Awake and OnEnable until the whole scene stands; sceneLoaded follows
  // them, though Start still waits for RunStart.
  BeginActivationBatch();
  if (builder) builder();
  EndActivationBatch();
  sceneLoaded.Invoke(*active_);
}

void World::Retag(SceneObject& object, std::string_view from, std::string_view to) {
  // Untagged objects are not listed, so a lookup by that tag finds none.
  if (from != SceneObject::UNTAGGED) {
    if (auto it = tagged_.find(from); it != tagged_.end()) {
      std::vector<SceneObject*>& list = it->second;
      // The last entry fills the gap, which spoils the order; ActiveTagged sorts for that reason.
      if (auto at = std::find(list.begin(), list.end(), &object); at != list.end()) {
        *at = list.back();
        list.pop_back();
      }
    }
  }
  if (to == SceneObject::UNTAGGED) return;
  auto it = tagged_.find(to);
  if (it == tagged_.end()) it = tagged_.emplace(std::string(to), std::vector<SceneObject*>{}).first;
  it->second.push_back(&object);
}

namespace {
// Where the loaded roots' pre-order walk meets `o`: its scene's turn, then
// the place among the siblings at every level from its root down.
std::vector<size_t> WalkPosition(const SceneObject& o, const Scene* first) {
  // The second child of the third root of the first scene gives 0, 2, 1. Its parent's 0, 2 is a
  // prefix and sorts before it, so comparing paths yields pre-order.
  std::vector<size_t> path;
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    path.push_back(static_cast<size_t>(t->GetSiblingIndex()));
  path.push_back(o.GetScene() == first ? 0 : 1);
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

std::vector<SceneObject*> World::ActiveTagged(std::string_view tag) const {
  std::vector<SceneObject*> out;
  const auto it = tagged_.find(tag);
  if (it == tagged_.end()) return out;
  for (SceneObject* o : it->second) {
    const Scene* scene = o->activeInHierarchy_ ? o->GetScene() : nullptr;
    if (scene == active_ || scene == dontDestroy_) out.push_back(o);
  }
  if (out.size() < 2) return out;
  std::vector<std::pair<std::vector<size_t>, SceneObject*>> keyed;
  keyed.reserve(out.size());
  for (SceneObject* o : out) keyed.emplace_back(WalkPosition(*o, active_), o);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
  return out;
}

void World::ForEachLoadedRoot(const std::function<bool(SceneObject&)>& visit) {
  for (Scene* s : {active_, dontDestroy_}) {
    // The size is read anew each time, so a root the visitor adds at the end is visited too.
    for (size_t i = 0; i < s->roots_.size(); ++i)
      if (!visit(*s->roots_[i])) return;
  }
}

}  // namespace ml
