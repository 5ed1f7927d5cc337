#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace ml {

enum class Space { World, Self };

// Position, rotation and scale of a scene object in its parent's frame, with
// the world frame computed lazily. Children are the scene object's children.
class Transform final : public Component {
 public:
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }
  void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 Position() const;
  Quat Rotation() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
  // World scale as the product of the local scales (ignores skew).
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  void SetForward(const Vec3& f) { SetRotation(Quat::LookRotation(f)); }

  const Mat4& LocalToWorldMatrix() const;
  // Changes whenever the world frame (position, rotation, scale) may have
  // changed, so a value worked out from it can be kept until then.
  uint32_t WorldVersion() const { return worldVersion_; }
  Mat4 WorldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return Quat::Inverse(Rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;
  Vec3 InverseTransformVector(const Vec3& v) const;

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3::Up());

  // Hierarchy.
  Transform* Parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root() const;
  int ChildCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by a slash-separated path of names ("Body/Head").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  void DetachChildren();

  // Change tracking for the physics layer: when set, any change of this
  // transform's world frame queues it on the world's changed list once.
  void SetChangeTracking(bool on) { tracked_ = on; }
  bool HasChangeTracking() const { return tracked_; }

  // Change marks for a layout pass (the UI's). A watched transform is marked
  // when its local position moves, a child is moved in or out or reordered,
  // it is activated or deactivated, or it or one of its
  // components is marked for destruction; a mark also marks the watched
  // ancestors, so an unmarked transform has no marked watched descendant
  // unless the layout left that one marked (inactive). The layout clears them.
  void SetLayoutWatch(bool on) { layoutWatched_ = on; }
  bool LayoutWatched() const { return layoutWatched_; }
  bool LayoutChanged() const { return layoutChanged_; }
  void MarkLayoutChanged();
  void ClearLayoutChanged() { layoutChanged_ = false; }

 private:
  friend class SceneObject;
  friend class World;
  void MarkDirty();
  void Recompute() const;
  void NoteLayoutChange() {
    if (layoutWatched_) MarkLayoutChanged();
  }

  Vec3 localPosition_;
  Quat localRotation_ = Quat::Identity();
  Vec3 localScale_ = Vec3::One();

  mutable Mat4 world_ = Mat4::Identity();
  mutable Quat worldRotation_ = Quat::Identity();
  mutable Vec3 lossyScale_ = Vec3::One();
  mutable bool dirty_ = true;
  uint32_t worldVersion_ = 0;
  bool tracked_ = false;
  bool queued_ = false;
  bool layoutWatched_ = false;
  bool layoutChanged_ = false;
};

}  // namespace ml
