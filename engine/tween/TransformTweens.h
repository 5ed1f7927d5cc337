#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace ml {

// Tweens of a transform. Each targets the transform, so it dies silently with
// its object and is reached by Kill/Rewind by target.
namespace TransformTweens {

Tween Move(Transform& t, Vec3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, Vec3 to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);

Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float uniform, float duration);

// Euler angles in degrees; with LocalAxisAdd the angles are added about the
// object's own axes instead of being a target.
Tween Rotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform& t, Quat to, float duration);
Tween LocalRotateQuaternion(Transform& t, Quat to, float duration);

// Straight segments through the waypoints at constant speed, starting from
// the current position (unless it is the first waypoint); `closed` returns to
// the start.
Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, bool closed = false);
Tween LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, bool closed = false);

}  // namespace TransformTweens
}  // namespace ml
