/*
 * Keeps the local frame as the stored truth and works out the world frame from it when somebody
 * asks. Setters write local values and call MarkDirty, which spreads down the children; getters
 * call Recompute, which climbs to the ancestors first. World-space setters convert through the
 * parent and end in the local ones. Hierarchy edits move ownership between child and root lists,
 * then let the world refresh the active states. Layout marks travel upward, apart from the dirty
 * flags.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace ml {
namespace {
// A zero scale on an axis cannot be undone; that axis yields 0 instead of an infinity that would
// spread into later products.
float SafeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; }
}  // namespace

void Transform::MarkDirty() {
  // A dirty transform's descendants are dirty already (a clean child implies
  // clean ancestors), so the walk stops there.
  if (dirty_) return;
  dirty_ = true;
  // A step from clean to dirty counts once: ten moves with no read in between raise this by 1, as
  // nobody has seen the frames between.
  ++worldVersion_;
  if (tracked_ && !queued_) {
    queued_ = true;
    GetSceneObject().GetWorld().QueueChangedTransform(*this);
  }
  for (const auto& child : GetSceneObject().children_) child->transform_.MarkDirty();
}

void Transform::MarkLayoutChanged() {
  layoutChanged_ = true;
  // The parent is always looked at: this one may carry an old mark that the
  // layout kept while it was inactive or under another parent.
  for (Transform* p = Parent(); p && p->layoutWatched_ && !p->layoutChanged_; p = p->Parent()) p->layoutChanged_ = true;
}

void Transform::Recompute() const {
  if (!dirty_) return;
  const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  if (const Transform* p = Parent()) {
    // The parent's frame must be current before it is multiplied in. This also leaves a clean
    // transform with clean ancestors, on which MarkDirty's early stop relies.
    p->Recompute();
    world_ = p->world_ * local;
    worldRotation_ = (p->worldRotation_ * localRotation_).Normalized();
    lossyScale_ = Vec3::Scale(p->lossyScale_, localScale_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
  NoteLayoutChange();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
  localPosition_ = p;
  localRotation_ = q.Normalized();
  MarkDirty();
  NoteLayoutChange();
}

Vec3 Transform::Position() const {
  Recompute();
  return world_.GetPosition();
}

Quat Transform::Rotation() const {
  Recompute();
  return worldRotation_;
}

Vec3 Transform::LossyScale() const {
  Recompute();
  return lossyScale_;
}

void Transform::SetPosition(const Vec3& p) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
  const Transform* parent = Parent();
  // World rotation is parent * local, hence local is the parent's inverse * q, in that order.
  SetLocalRotation(parent ? Quat::Inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  const Transform* parent = Parent();
  if (parent) {
    SetLocalPositionAndRotation(parent->InverseTransformPoint(p), Quat::Inverse(parent->Rotation()) * q);
  } else {
    SetLocalPositionAndRotation(p, q);
  }
}

const Mat4& Transform::LocalToWorldMatrix() const {
  Recompute();
  return world_;
}

Mat4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vec3 Transform::TransformPoint(const Vec3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  // Undo translation, rotation and scale separately: exact for the
  // rotation-and-scale frames that scenes use, no general inverse needed.
  Recompute();
  // With the frame at (1, 0, 0), unrotated and scaled by 2, the world point (5, 0, 0) becomes (4,
  // 0, 0) here and (2, 0, 0) after the division.
  const Vec3 local = Quat::Inverse(worldRotation_) * (p - world_.GetPosition());
  return {SafeDiv(local.x, lossyScale_.x), SafeDiv(local.y, lossyScale_.y), SafeDiv(local.z, lossyScale_.z)};
}

Vec3 Transform::TransformVector(const Vec3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }

Vec3 Transform::InverseTransformVector(const Vec3& v) const {
  Recompute();
  const Vec3 local = Quat::Inverse(worldRotation_) * v;
  return {SafeDiv(local.x, lossyScale_.x), SafeDiv(local.y, lossyScale_.y), SafeDiv(local.z, lossyScale_.z)};
}

void Transform::Translate(const Vec3& delta, Space space) {
  // Self turns the offset by the rotation alone, so a scaled object still moves by the length of
  // delta.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& euler, Space space) {
  const Quat r = Quat::Euler(euler);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * Rotation());
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat r = Quat::AngleAxis(degrees, axis);
  SetPosition(point + r * (Position() - point));
  SetRotation(r * Rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
  const Vec3 dir = worldPoint - Position();
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

// ---- hierarchy -------------------------------------------------------------------

Transform* Transform::Parent() const {
  SceneObject* p = GetSceneObject().parent_;
  return p ? &p->transform_ : nullptr;
}

Transform* Transform::Root() const {
  const Transform* t = this;
  while (Transform* p = t->Parent()) t = p;
  return const_cast<Transform*>(t);
}

int Transform::ChildCount() const { return static_cast<int>(GetSceneObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
  const auto& c = GetSceneObject().children_;
  if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
  return &c[static_cast<size_t>(index)]->transform_;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  SceneObject& self = GetSceneObject();
  if (parent == Parent()) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  if (parent && parent->GetSceneObject().isTemplate_ != self.isTemplate_) return;
  // Taken while the old links stand: the world frame and the scene both come from the old
  // ancestors.
  const Vec3 pos = Position();
  const Quat rot = Rotation();
  const Vec3 scale = LossyScale();
  World& world = self.GetWorld();
  Scene* scene = self.GetScene();
  if (Transform* old = Parent()) old->NoteLayoutChange();
  world.NoteStructureChange();
  world.NoteHierarchyChange();
  std::unique_ptr<SceneObject> owned = world.Detach(&self);
  if (parent) {
    self.parent_ = &parent->GetSceneObject();
    self.scene_ = nullptr;
    self.parent_->children_.push_back(std::move(owned));
  } else {
    self.parent_ = nullptr;
    self.scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    if (parent) {
      const Vec3 ps = parent->LossyScale();
      localPosition_ = parent->InverseTransformPoint(pos);
      localRotation_ = (Quat::Inverse(parent->Rotation()) * rot).Normalized();
      localScale_ = {SafeDiv(scale.x, ps.x), SafeDiv(scale.y, ps.y), SafeDiv(scale.z, ps.z)};
    } else {
      localPosition_ = pos;
      localRotation_ = rot;
      localScale_ = scale;
    }
  }
  // Forced clean so that MarkDirty does not stop early: the version, the change queue and the
  // descendants must all hear of the new parent.
  dirty_ = false;
  MarkDirty();
  NoteLayoutChange();
  // Last, as this can run OnEnable and OnDisable callbacks, which should find the links and the
  // frame already set.
  world.OnActiveChanged(&self);
}

int Transform::GetSiblingIndex() const {
  const SceneObject& self = GetSceneObject();
  const auto& list = self.parent_ ? self.parent_->children_ : self.GetScene()->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &self) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  SceneObject& self = GetSceneObject();
  auto& list = self.parent_ ? self.parent_->children_ : self.GetScene()->roots_;
  const int from = GetSiblingIndex();
  if (from < 0) return;
  // The index is the final place, counted with the object taken out: moving A in A B C D to 2
  // leaves B C D after the erase and B C A D after the insert.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  if (Transform* parent = Parent()) parent->NoteLayoutChange();
  std::unique_ptr<SceneObject> owned = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    // A path into a dormant object wants its contents.
    if (SceneObject& o = const_cast<SceneObject&>(t->GetSceneObject()); o.IsDormant()) o.GetWorld().FillDormant(o);
    // For "Body/Head" the first round takes "Body" and leaves "Head"; the second finds no slash,
    // takes the rest and leaves the path empty. An empty path returns this transform, an unknown
    // name null.
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& c : t->GetSceneObject().children_) {
      // The first child of that name is taken for good; a namesake after it is not tried if the
      // rest of the path fails.
      if (c->Name() == name) {
        next = &c->transform_;
        break;
      }
    }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// Goes from the last child to the first, and each lands at the end of the roots, so children A B C
// become roots in the order C B A.
void Transform::DetachChildren() {
  while (ChildCount() > 0) GetChild(ChildCount() - 1)->SetParent(nullptr, true);
}

}  // namespace ml
