#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"

namespace ml {

// Small transform helpers the behaviours share.
class TransformExtensions {
 public:
  enum class ParamType : int32_t { X = 0, Y = 1, Z = 2 };

  // Turns about the vertical axis to face `target`: the new world rotation
  // keeps x and z of the current one and takes y and w from the look
  // rotation toward the target, normalised.
  static void LookYToTarget(Transform& t, const Vec3& target);
  // Same, keeping x and y and taking z and w.
  static void LookZToTarget(Transform& t, const Vec3& target);
  // Moves along world X toward target.x by at most moveSpeed × frame time.
  static void MoveXToTarget(Transform& t, const Vec3& target, float moveSpeed);

  // Axis setters; any other ParamType value changes nothing.
  static void SetScale(Transform& t, ParamType axis, float value);
  static void SetRotation(Transform& t, ParamType axis, float degrees);
  static void SetLocalRotation(Transform& t, ParamType axis, float degrees);
  static void SetPosition(Transform& t, ParamType axis, float value);
  static void SetLocalPosition(Transform& t, ParamType axis, float value);

  // Direct children whose own active flag is set, in child order.
  static std::vector<Transform*> GetActiveChilds(const Transform& t);
  static Transform* GetActiveChild(const Transform& t, int index);
  static int GetActiveChildCount(const Transform& t);
  static Transform* GetFirstActiveChild(const Transform& t);
  // A uniformly drawn direct child, active or not (none if childless).
  static Transform* GetRandomChild(const Transform& t);

 private:
  static bool WithAxis(Vec3& v, ParamType axis, float value);
};

}  // namespace ml
