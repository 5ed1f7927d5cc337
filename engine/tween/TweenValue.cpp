/*
 * Holds one animated value and turns eased progress into writes on its target. The static
 * factories store the accessor and the given end; Startup or SetFrom then reads the current value
 * and fills in what Apply needs, so one of them must run first. Apply changes none of these
 * fields, so each result follows from its arguments alone. Integers keep their own 64-bit fields
 * and paths their own block, while the other kinds share the four-float arrays.
 */
#include "engine/tween/TweenValue.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/FastTrig.h"
#include "engine/math/Mathf.h"

namespace ml {
namespace {

using Values = std::array<float, 4>;

Values FromQuat(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat ToQuat(const Values& v) { return Quat{v[0], v[1], v[2], v[3]}.Normalized(); }
Values FromVec3(Vec3 v) { return {v.x, v.y, v.z, 0.0f}; }
Vec3 ToVec3(const Values& v) { return {v[0], v[1], v[2]}; }
Vec3 ChangeAt(const Values& start, const Values& change, float amount) {
  return {start[0] + change[0] * amount, start[1] + change[1] * amount, start[2] + change[2] * amount};
}

// Half to even, whatever the process rounding mode.
int64_t RoundHalfEven(double x) {
  // 2.5 has floor 2, which is even, so it stays 2, while 3.5 goes up to 4. Negatives work too:
  // -2.5 has floor -3 and diff 0.5, and fmod gives -1, so it becomes -2.
  const double floor = std::floor(x);
  const double diff = x - floor;
  double r = floor;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) r = floor + 1.0;
  return static_cast<int64_t>(r);
}

// Starts, ends and cycles are summed in 64 bits and may leave the int range; the setter then gets
// the nearest limit instead of a wrapped number.
int ClampToInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// `delta` applied `times` times.
Quat RepeatRotation(Quat delta, int times) {
  float angle = 0.0f;
  Vec3 axis;
  delta.ToAngleAxis(angle, axis);
  return Quat::AngleAxis(angle * static_cast<float>(times), axis);
}

// Quat::Euler's rotation (Y, then X, then Z) from one short sine-cosine per
// axis: an Euler tween turns every frame, and six portable calls were a
// fifth of the tween update. FastSinCos is built from basic operations
// alone, so every build turns alike.
Quat FastEuler(Vec3 degrees) {
  const SinCos x = FastSinCos(degrees.x * Mathf::DEG2RAD * 0.5f);
  const SinCos y = FastSinCos(degrees.y * Mathf::DEG2RAD * 0.5f);
  const SinCos z = FastSinCos(degrees.z * Mathf::DEG2RAD * 0.5f);
  const Quat qx{x.sin, 0.0f, 0.0f, x.cos};
  const Quat qy{0.0f, y.sin, 0.0f, y.cos};
  const Quat qz{0.0f, 0.0f, z.sin, z.cos};
  return qy * qx * qz;
}

}  // namespace

TweenValue TweenValue::Of(TweenAccessor<float> a, float end) {
  TweenValue v;
  v.kind_ = Kind::Float;
  v.access_ = std::move(a);
  v.end_ = {end, 0.0f, 0.0f, 0.0f};
  return v;
}

TweenValue TweenValue::Of(TweenAccessor<int> a, int end) {
  TweenValue v;
  v.kind_ = Kind::Int;
  v.access_ = std::move(a);
  v.intEnd_ = end;
  return v;
}

TweenValue TweenValue::Of(TweenAccessor<Vec2> a, Vec2 end) {
  TweenValue v;
  v.kind_ = Kind::Vec2;
  v.access_ = std::move(a);
  v.end_ = {end.x, end.y, 0.0f, 0.0f};
  return v;
}

TweenValue TweenValue::Of(TweenAccessor<Vec3> a, Vec3 end) {
  TweenValue v;
  v.kind_ = Kind::Vec3;
  v.access_ = std::move(a);
  v.end_ = FromVec3(end);
  return v;
}

TweenValue TweenValue::Of(TweenAccessor<Color> a, Color end) {
  TweenValue v;
  v.kind_ = Kind::Color;
  v.access_ = std::move(a);
  v.end_ = {end.r, end.g, end.b, end.a};
  return v;
}

TweenValue TweenValue::Of(TweenAccessor<Quat> a, Quat end) {
  TweenValue v;
  v.kind_ = Kind::Quat;
  v.access_ = std::move(a);
  v.end_ = FromQuat(end.Normalized());
  return v;
}

TweenValue TweenValue::Rotation(TweenAccessor<Quat> a, Vec3 eulerDegrees, RotateMode mode) {
  TweenValue v;
  v.kind_ = mode == RotateMode::LocalAxisAdd ? Kind::AxisAdd : Kind::Euler;
  v.rotateMode_ = mode;
  v.access_ = std::move(a);
  v.end_ = FromVec3(eulerDegrees);
  return v;
}

TweenValue TweenValue::Path(TweenAccessor<Vec3> a, std::vector<Vec3> points, bool closed) {
  TweenValue v;
  v.kind_ = Kind::Path;
  v.access_ = std::move(a);
  v.path_ = std::make_unique<PathData>();
  // Only the waypoints are stored here; the polyline also needs the object's position, so
  // StartupPath or FromPath builds it.
  v.path_->waypoints = std::move(points);
  v.path_->closed = closed;
  return v;
}

void TweenValue::SetDirect(Transform* t, TransformSetter setter) {
  transform_ = t;
  // Without a transform the setter is dropped, so SetVec3 and SetQuat use the accessor and never
  // follow a null pointer.
  setter_ = t ? setter : TransformSetter::None;
}

void TweenValue::SetVec3(ml::Vec3 v) const {
  switch (setter_) {
    case TransformSetter::Position: transform_->SetPosition(v); return;
    case TransformSetter::LocalPosition: transform_->SetLocalPosition(v); return;
    case TransformSetter::LocalScale: transform_->SetLocalScale(v); return;
    default: std::get_if<TweenAccessor<ml::Vec3>>(&access_)->set(v); return;
  }
}

void TweenValue::SetQuat(ml::Quat q) const {
  switch (setter_) {
    case TransformSetter::Rotation: transform_->SetRotation(q); return;
    case TransformSetter::LocalRotation: transform_->SetLocalRotation(q); return;
    default: std::get_if<TweenAccessor<ml::Quat>>(&access_)->set(q); return;
  }
}

TweenValue::Values TweenValue::Read() const {
  switch (kind_) {
    case Kind::Float: return {std::get<TweenAccessor<float>>(access_).get(), 0.0f, 0.0f, 0.0f};
    case Kind::Vec2: {
      const ml::Vec2 v = std::get<TweenAccessor<ml::Vec2>>(access_).get();
      return {v.x, v.y, 0.0f, 0.0f};
    }
    case Kind::Vec3:
    case Kind::Path: return FromVec3(std::get<TweenAccessor<ml::Vec3>>(access_).get());
    case Kind::Color: {
      const ml::Color c = std::get<TweenAccessor<ml::Color>>(access_).get();
      return {c.r, c.g, c.b, c.a};
    }
    case Kind::Quat:
    case Kind::AxisAdd: return FromQuat(std::get<TweenAccessor<ml::Quat>>(access_).get());
    case Kind::Euler: return FromVec3(std::get<TweenAccessor<ml::Quat>>(access_).get().EulerAngles());
    default: return {};
  }
}

void TweenValue::Write(const Values& v) const {
  switch (kind_) {
    case Kind::Float: std::get_if<TweenAccessor<float>>(&access_)->set(v[0]); break;
    case Kind::Vec2: std::get_if<TweenAccessor<ml::Vec2>>(&access_)->set({v[0], v[1]}); break;
    case Kind::Vec3:
    case Kind::Path: SetVec3(ToVec3(v)); break;
    case Kind::Color: std::get_if<TweenAccessor<ml::Color>>(&access_)->set({v[0], v[1], v[2], v[3]}); break;
    case Kind::Quat:
    case Kind::AxisAdd: SetQuat(ToQuat(v)); break;
    case Kind::Euler: SetQuat(Quat::Euler(ToVec3(v))); break;
    default: break;
  }
}

void TweenValue::DeriveChange() {
  for (size_t i = 0; i < change_.size(); ++i) change_[i] = end_[i] - start_[i];
}

// Shortest way: every axis turns at most half a circle.
void TweenValue::WrapEulerChange() {
  // From 350 to 10 the plain change is -340 and the wrapped one 20. The target is rebuilt from
  // start and change, so DeriveChange must have run.
  for (size_t i = 0; i < 3; ++i) change_[i] = Mathf::DeltaAngle(start_[i], start_[i] + change_[i]);
}

void TweenValue::Startup(bool relative) {
  switch (kind_) {
    case Kind::None: return;
    case Kind::Int: {
      intStart_ = std::get<TweenAccessor<int>>(access_).get();
      // The given end is overwritten, here and in the Quat and default cases, so a second relative
      // Startup would add the start again.
      if (relative) intEnd_ += intStart_;
      intChange_ = intEnd_ - intStart_;
      return;
    }
    case Kind::Quat: {
      start_ = Read();
      if (relative) end_ = FromQuat(ToQuat(start_) * ToQuat(end_));
      return;
    }
    case Kind::Euler: {
      start_ = Read();
      if (relative) {
        // A relative turn is not wrapped, even in Fast mode: an offset of 720 makes two full
        // turns.
        change_ = end_;
      } else {
        DeriveChange();
        if (rotateMode_ == RotateMode::Fast) WrapEulerChange();
      }
      FindSpinAxis();
      return;
    }
    case Kind::AxisAdd: {
      start_ = Read();
      change_ = end_;
      return;
    }
    case Kind::Path: StartupPath(relative); return;
    default: {
      start_ = Read();
      if (relative) {
        for (size_t i = 0; i < end_.size(); ++i) end_[i] += start_[i];
      }
      DeriveChange();
      return;
    }
  }
}

void TweenValue::StartupPath(bool relative) {
  start_ = Read();
  const Vec3 current = ToVec3(start_);
  std::vector<Vec3> points;
  points.reserve(path_->waypoints.size() + 2);
  for (Vec3 p : path_->waypoints) points.push_back(relative ? current + p : p);
  // With the object at A and waypoints B and C, the polyline is A, B, C, and closing it adds A
  // again. A first waypoint equal to the current position is not doubled, and an empty list leaves
  // a single point.
  if (points.empty() || points.front() != current) points.insert(points.begin(), current);
  if (path_->closed && points.size() > 1 && points.back() != points.front()) points.push_back(points.front());
  path_->path = TweenPath(std::move(points));
}

void TweenValue::SetFrom(bool relative) {
  switch (kind_) {
    case Kind::None: return;
    case Kind::Int: {
      const int64_t current = std::get<TweenAccessor<int>>(access_).get();
      // The given end has to be used before it is overwritten. With a current value of 10 and a
      // given 3, a relative tween runs from 13 to 10, a plain one from 3 to 10.
      intStart_ = relative ? current + intEnd_ : intEnd_;
      intEnd_ = current;
      intChange_ = intEnd_ - intStart_;
      ApplyInt(0.0f, 0, false);
      return;
    }
    case Kind::Quat: {
      const Values current = Read();
      start_ = relative ? FromQuat(ToQuat(current) * ToQuat(end_)) : end_;
      end_ = current;
      break;
    }
    case Kind::Euler: {
      const Values current = Read();
      start_ = end_;
      if (relative) {
        for (size_t i = 0; i < 3; ++i) start_[i] += current[i];
      }
      end_ = current;
      DeriveChange();
      if (rotateMode_ == RotateMode::Fast) WrapEulerChange();
      FindSpinAxis();
      break;
    }
    case Kind::AxisAdd: {
      change_ = end_;
      // Solves start * Euler(change) = current, so full progress lands on the rotation the object
      // has now. The given value is an offset already, so `relative` makes no difference.
      start_ = FromQuat(ToQuat(Read()) * Quat::Inverse(Quat::Euler(ToVec3(change_))));
      break;
    }
    case Kind::Path: FromPath(relative); return;
    default: {
      const Values current = Read();
      start_ = end_;
      if (relative) {
        for (size_t i = 0; i < start_.size(); ++i) start_[i] += current[i];
      }
      end_ = current;
      DeriveChange();
      break;
    }
  }
  // Int and Path have returned above, having applied their start themselves.
  Apply(0.0f, 0, false);
}

// Walks the waypoints backwards and ends where the object is now.
void TweenValue::FromPath(bool relative) {
  const Vec3 current = ToVec3(Read());
  std::vector<Vec3> points;
  points.reserve(path_->waypoints.size() + 2);
  for (auto it = path_->waypoints.rbegin(); it != path_->waypoints.rend(); ++it)
    points.push_back(relative ? current + *it : *it);
  // Waypoints B and C with the object at A give C, B, A; closed gives A, C, B, A, as the lap then
  // also leaves from the current position.
  if (path_->closed && !points.empty()) points.insert(points.begin(), current);
  if (points.empty() || points.back() != current) points.push_back(current);
  start_ = FromVec3(points.front());
  path_->path = TweenPath(std::move(points));
  Apply(0.0f, 0, false);
}

// Only the axis that turns is non-zero, at the start and in the change, so
// the rotation is one sine and cosine of that angle (as Quat::Euler finds).
void TweenValue::FindSpinAxis() {
  // Reset first, since the early returns must leave -1. The setter is read now, so SetDirect has
  // to come before Startup or SetFrom for a spin to be found. A start of (0, 90, 0) with change
  // (0, 360, 0) gives axis 1; two non-zero axes, or none, give -1.
  spinAxis_ = -1;
  if (setter_ != TransformSetter::LocalRotation) return;
  int turning = -1;
  for (int i = 0; i < 3; ++i) {
    if (start_[i] == 0.0f && change_[i] == 0.0f) continue;
    if (turning >= 0) return;
    turning = i;
  }
  spinAxis_ = static_cast<int8_t>(turning);
}

void TweenValue::Turn::Apply(float eased) const {
  const float angle = start + change * eased;
  // Quaternions take the half angle: start 0 and change 360 at eased 0.25 make 90 degrees, so this
  // is the sine and cosine of 45. A sine of -0 compares equal to 0 and is stored below as plain 0.
  const SinCos sc = FastSinCos(angle * Mathf::DEG2RAD * 0.5f);
  Quat q{0.0f, 0.0f, 0.0f, sc.cos};
  (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = sc.sin == 0.0f ? 0.0f : sc.sin;
  transform->SetLocalRotation(q);
}

void TweenValue::Apply(float eased, int cycle, bool incremental) const {
  // With start 10, change 5, cycle 2 and eased 0.5 the amount is 2.5 when incremental, giving
  // 22.5, and otherwise 0.5, giving 12.5. Int, quaternion and path kinds do their own cycle
  // arithmetic.
  const float amount = eased + static_cast<float>(incremental ? cycle : 0);
  switch (kind_) {
    case Kind::None: return;
    case Kind::Int: ApplyInt(eased, cycle, incremental); return;
    case Kind::Quat:
    case Kind::AxisAdd: ApplyQuat(eased, cycle, incremental); return;
    case Kind::Path: ApplyPath(eased, cycle, incremental); return;
    case Kind::Euler: {
      SetQuat(FastEuler(ChangeAt(start_, change_, amount)));
      return;
    }
    case Kind::Float: {
      std::get_if<TweenAccessor<float>>(&access_)->set(start_[0] + change_[0] * amount);
      return;
    }
    case Kind::Vec3: {
      SetVec3(ChangeAt(start_, change_, amount));
      return;
    }
    default: {
      Values v;
      for (size_t i = 0; i < v.size(); ++i) v[i] = start_[i] + change_[i] * amount;
      Write(v);
      return;
    }
  }
}

void TweenValue::ApplyInt(float eased, int cycle, bool incremental) const {
  // Whole cycles are added exactly and only the partial one is rounded. With start 0, change 5,
  // cycle 1 and eased 0.5, incremental gives 5 + 2 = 7, where rounding 7.5 in one go would give 8.
  const int64_t base = intStart_ + (incremental ? intChange_ * cycle : 0);
  const int64_t value = base + RoundHalfEven(static_cast<double>(intChange_) * static_cast<double>(eased));
  std::get_if<TweenAccessor<int>>(&access_)->set(ClampToInt(value));
}

void TweenValue::ApplyQuat(float eased, int cycle, bool incremental) const {
  const Quat start = ToQuat(start_);
  Quat q;
  if (kind_ == Kind::AxisAdd) {
    // Multiplying on the right turns about the object's own axes. The angles are scaled before
    // conversion, so 720 degrees makes two turns, which a slerp between two rotations would lose.
    q = start * Quat::Euler(ChangeAt({}, change_, eased + static_cast<float>(incremental ? cycle : 0)));
  } else {
    const Quat end = ToQuat(end_);
    q = Quat::SlerpUnclamped(start, end, eased);
    // The step from start to end goes in front once per finished cycle, so cycle 1 at eased 0
    // gives the end, just where cycle 0 stopped.
    if (incremental && cycle > 0) q = RepeatRotation(end * Quat::Inverse(start), cycle) * q;
  }
  SetQuat(q.Normalized());
}

void TweenValue::ApplyPath(float eased, int cycle, bool incremental) const {
  const TweenPath& path = path_->path;
  Vec3 p = path.Evaluate(eased);
  // Each finished cycle shifts the path by its last point minus its first. That is zero for a
  // closed path, which so repeats in place. An empty path has no front or back to read.
  if (incremental && cycle > 0 && !path.Empty()) {
    p += (path.Points().back() - path.Points().front()) * static_cast<float>(cycle);
  }
  SetVec3(p);
}

}  // namespace ml
