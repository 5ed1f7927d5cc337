/*
 * Carries out a scene object's life: building, tagging, activation, component attachment, lookup
 * and destruction. Each object keeps its own state and reports changes to its World, which can
 * then answer tag queries and react to activation. Lookups by name or by the default tag walk the
 * loaded roots instead. The free destroy functions first note the removal for layout and structure
 * caches, then pass the object to the current World, and do nothing when there is none.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace ml {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  // The transform is a member and does not go through AttachComponent, so its owner is set here.
  transform_.owner_ = this;
  transform_.awoken_ = true;
}

SceneObject::~SceneObject() {
  // Children first, then components in reverse order of attachment.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
  // SetTag never reports a template's tag, so a template has nothing to withdraw.
  if (!isTemplate_ && tag_ != UNTAGGED) world_->Retag(*this, tag_, UNTAGGED);
  if (dormant_) world_->ForgetDormant(*this);
}

void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  // Comes before the move below, while both the old and the new tag are still intact.
  if (!isTemplate_) world_->Retag(*this, tag_, tag);
  tag_ = std::move(tag);
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  transform_.NoteLayoutChange();
  world_->NoteStructureChange();
  world_->OnActiveChanged(this);
}

Scene* SceneObject::GetScene() const {
  // Only the root's scene_ is read, so a whole hierarchy follows its root.
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

void SceneObject::RefreshTypeMask() {
  // Rebuilt from zero because components of the same type share a bit: with two of them, removing
  // one must leave the bit set.
  typeMask_ = 0;
  for (const auto& c : components_) {
    // A plain reference: typeid of a call's result (unique_ptr's operator*) warns in clang.
    const Component& component = *c;
    typeMask_ |= TypeBit(typeid(component));
  }
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner, mask and list are all in place before the world is told, so its handler sees the
  // component fully attached.
  raw->owner_ = this;
  typeMask_ |= TypeBit(typeid(*raw));
  components_.push_back(std::move(c));
  world_->NoteStructureChange();
  world_->OnComponentAttached(raw);
  return raw;
}

// Tagged objects are few and the world knows them; only the default tag,
// which nearly every object has, needs the walk.
SceneObject* SceneObject::FindWithTag(std::string_view tag) {
  if (tag != UNTAGGED) {
    const std::vector<SceneObject*> found = World::Current().ActiveTagged(tag);
    return found.empty() ? nullptr : found.front();
  }
  SceneObject* found = nullptr;
  World::Current().ForEachLoadedRoot([&](SceneObject& root) {
    root.Walk([&](SceneObject& o) {
      if (found || !o.activeInHierarchy_) return false;
      if (o.tag_ == tag) found = &o;
      return !found;
    });
    return !found;
  });
  return found;
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(std::string_view tag) {
  if (tag != UNTAGGED) return World::Current().ActiveTagged(tag);
  std::vector<SceneObject*> out;
  World::Current().ForEachLoadedRoot([&](SceneObject& root) {
    root.Walk([&](SceneObject& o) {
      if (!o.activeInHierarchy_) return false;
      if (o.tag_ == tag) out.push_back(&o);
      return true;
    });
    return true;
  });
  return out;
}

SceneObject* SceneObject::Find(std::string_view name) {
  SceneObject* found = nullptr;
  World::Current().ForEachLoadedRoot([&](SceneObject& root) {
    root.Walk([&](SceneObject& o) {
      // Testing found here keeps the first match even if Walk visits more objects after a false.
      if (found || !o.activeInHierarchy_) return false;
      if (o.name_ == name) found = &o;
      return !found;
    });
    return !found;
  });
  return found;
}

// ---- engine-wide operations -------------------------------------------------------

namespace {
// What a destruction takes away is gone for the layout and for structure
// caches from the request on, not only once the object is freed.
void NoteRemoval(World& world, Object* object) {
  // Stays null for a Transform, for a null object and for other kinds of Object, and then nothing
  // is noted.
  Transform* t = nullptr;
  if (auto* o = dynamic_cast<SceneObject*>(object)) {
    t = &o->GetTransform();
  } else if (auto* c = dynamic_cast<Component*>(object); c && !dynamic_cast<Transform*>(c)) {
    t = &c->GetTransform();
  }
  if (!t) return;
  world.NoteStructureChange();
  if (t->LayoutWatched()) t->MarkLayoutChanged();
}
}  // namespace

void Destroy(Object* object) {
  if (World* w = World::CurrentOrNull()) {
    // Asked before w->Destroy, so only the first request notes the removal.
    if (object && !object->IsDestroyRequested()) NoteRemoval(*w, object);
    w->Destroy(object);
  }
}

namespace {
// Delayed destruction runs on a small helper behaviour so it follows game time.
class DelayedDestroyer final : public Behaviour {
 public:
  void Arm(ObjectId target, float delay) { StartRoutine(Run(target, delay)); }

 private:
  Routine Run(ObjectId target, float delay) {
    co_await WaitSeconds{delay};
    // The target is kept by id, so if it ended during the wait this resolves to null, not to a
    // dangling pointer.
    ml::Destroy(Object::Resolve(target));
    ml::Destroy(&GetSceneObject());
  }
};
}  // namespace

void Destroy(Object* object, float delay) {
  if (!object) return;
  // A delay of 0 or less makes no timer; 2.5 makes a timer object whose routine waits 2.5 seconds.
  if (delay <= 0) {
    Destroy(object);
    return;
  }
  World& w = World::Current();
  SceneObject* timer = w.CreateObject("DelayedDestroy");
  w.DontDestroyOnLoad(timer);
  timer->AddComponent<DelayedDestroyer>()->Arm(object->Id(), delay);
}

void DestroyImmediate(Object* object) {
  if (World* w = World::CurrentOrNull()) {
    // Noted first, as the object may be gone after the call below; unlike in Destroy, an earlier
    // request does not skip this.
    if (object) NoteRemoval(*w, object);
    w->DestroyImmediate(object);
  }
}

void DontDestroyOnLoad(SceneObject* object) {
  if (World* w = World::CurrentOrNull()) w->DontDestroyOnLoad(object);
}

}  // namespace ml
