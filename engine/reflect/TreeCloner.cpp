#include "engine/reflect/TreeCloner.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"

namespace ml {
namespace {

struct ComponentPair {
  Component* source;
  Component* target;
  const ComponentRegistry::TypeInfo* type;
};

class Cloner {
 public:
  Cloner(World& world, bool asTemplate, Diagnostics* issues)
      : world_(world), asTemplate_(asTemplate), issues_(issues), fields_(map_) {}

  // Sizes the tables for the tree once instead of growing them per object.
  void Reserve(const SceneObject& src) {
    size_t objects = 0, components = 0;
    src.Walk([&](const SceneObject& o) {
      ++objects;
      components += o.Components().size();
      return true;
    });
    map_.Reserve(2 * objects + components);
    pairs_.reserve(components);
  }

  SceneObject* CopyTree(const SceneObject& src, Transform* parent) {
    SceneObject* dst = CopyObject(src, parent);
    // A dormant source has its contents still to make, and so has a live
    // copy; a template needs them now.
    const World::DormantFill* fill = world_.DormantFillOf(src);
    if (fill && dst->IsTemplate()) {
      world_.FillDormant(const_cast<SceneObject&>(src));
      fill = nullptr;
    }
    dst->ReserveStructure(src.Components().size(), src.Children().size());
    for (const auto& c : src.Components()) CopyComponent(*c, *dst);
    for (const auto& child : src.Children()) CopyTree(*child, &dst->GetTransform());
    // After the children, so an inactive copy's subtree is complete when
    // its flags are recomputed.
    dst->SetActive(src.ActiveSelf());
    if (fill) world_.MakeDormant(*dst, *fill);
    return dst;
  }

  // The object alone: name, tag, layer and local transform.
  SceneObject* CopyObject(const SceneObject& src, Transform* parent) {
    SceneObject* dst = asTemplate_ && !parent ? world_.CreateTemplateObject(src.Name(), parent)
                                              : world_.CreateObject(src.Name(), parent);
    Map(src, *dst);
    dst->SetTag(src.Tag());
    dst->SetLayer(src.Layer());
    const Transform& st = src.GetTransform();
    dst->GetTransform().SetLocalPositionAndRotation(st.LocalPosition(), st.LocalRotation());
    dst->GetTransform().SetLocalScale(st.LocalScale());
    return dst;
  }

  void Map(const SceneObject& src, SceneObject& dst) {
    map_.Add(&src, &dst);
    map_.Add(&src.GetTransform(), &dst.GetTransform());
  }

  void CopyFields() {
    for (const ComponentPair& p : pairs_) fields_.CopyFields(*p.source, *p.target, p.type);
  }

 private:
  void CopyComponent(Component& src, SceneObject& dst) {
    if (src.IsDestroyRequested()) return;
    const ComponentRegistry::TypeInfo* type = TypeOf(typeid(src));
    std::unique_ptr<Component> copy = type ? type->factory() : nullptr;
    if (!copy) {
      if (issues_)
        issues_->Error(src.GetSceneObject().Name(), "",
                       std::string("component type ") + typeid(src).name() + " is not registered; not copied");
      return;
    }
    copy->SetEnabled(src.IsEnabled());
    Component* raw = dst.AttachComponent(std::move(copy));
    map_.Add(&src, raw);
    pairs_.push_back({&src, raw, type});
  }

  // A tree holds few component types and many of each: a short list of
  // the ones met spares hashing a type name per component.
  const ComponentRegistry::TypeInfo* TypeOf(const std::type_info& t) {
    for (const KnownType& k : types_)
      if (k.type == &t) return k.info;
    const ComponentRegistry::TypeInfo* info = ComponentRegistry::Find(t);
    types_.push_back({&t, info});
    return info;
  }

  struct KnownType {
    const std::type_info* type;
    const ComponentRegistry::TypeInfo* info;
  };

  World& world_;
  bool asTemplate_;
  Diagnostics* issues_;
  CloneMap map_;
  FieldCloner fields_;
  std::vector<ComponentPair> pairs_;
  std::vector<KnownType> types_;
};

}  // namespace

SceneObject* CloneRoot(const SceneObject& source, Transform* parent) {
  Cloner cloner(source.GetWorld(), false, nullptr);
  SceneObject* root = cloner.CopyObject(source, parent);
  root->SetActive(source.ActiveSelf());
  return root;
}

void CloneChildrenInto(const SceneObject& source, SceneObject& target, Diagnostics* issues) {
  World& world = target.GetWorld();
  const bool live = !target.IsTemplate();
  if (live) world.BeginActivationBatch();
  Cloner cloner(world, false, issues);
  cloner.Reserve(source);
  cloner.Map(source, target);
  target.ReserveStructure(0, source.Children().size());
  for (const auto& child : source.Children()) cloner.CopyTree(*child, &target.GetTransform());
  cloner.CopyFields();
  if (live) world.EndActivationBatch();
}

SceneObject* CloneTree(const SceneObject& source, Transform* parent, bool asTemplate, Diagnostics* issues) {
  World& world = source.GetWorld();
  const bool live = !asTemplate && !(parent && parent->GetSceneObject().IsTemplate());
  // Live copies wake only once every field is wired.
  if (live) world.BeginActivationBatch();
  Cloner cloner(world, asTemplate, issues);
  cloner.Reserve(source);
  SceneObject* root = cloner.CopyTree(source, parent);
  cloner.CopyFields();
  if (live) world.EndActivationBatch();
  return root;
}

}  // namespace ml
