#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenTypes.h"

namespace ml {

class Transform;

// Transform setters a tween may call directly instead of through its
// accessor's setter (the same call, without the indirection).
enum class TransformSetter : uint8_t { None, Position, LocalPosition, Rotation, LocalRotation, LocalScale };

template <class T>
struct TweenAccessor {
  std::function<T()> get;
  std::function<void(T)> set;
};

// What a tween animates and how: the getter/setter pair, the start, end and
// change values, and the interpolation of each kind (rotation modes, paths,
// integer rounding).
class TweenValue {
 public:
  enum class Kind : uint8_t { None, Float, Int, Vec2, Vec3, Color, Quat, Euler, AxisAdd, Path };

  TweenValue() = default;
  static TweenValue Of(TweenAccessor<float> a, float end);
  static TweenValue Of(TweenAccessor<int> a, int end);
  static TweenValue Of(TweenAccessor<ml::Vec2> a, ml::Vec2 end);
  static TweenValue Of(TweenAccessor<ml::Vec3> a, ml::Vec3 end);
  static TweenValue Of(TweenAccessor<ml::Color> a, ml::Color end);
  // Rotation to a quaternion, interpolated spherically.
  static TweenValue Of(TweenAccessor<ml::Quat> a, ml::Quat end);
  // Rotation to (or, with LocalAxisAdd, by) Euler angles in degrees.
  static TweenValue Rotation(TweenAccessor<ml::Quat> a, ml::Vec3 eulerDegrees, RotateMode mode);
  // Movement through waypoints; `closed` returns to the start.
  static TweenValue Path(TweenAccessor<ml::Vec3> a, std::vector<ml::Vec3> points, bool closed);

  Kind GetKind() const { return kind_; }

  // Writes go straight to `t` through `setter`, which must do what the
  // accessor's setter does; the getter is still used for start values.
  void SetDirect(Transform* t, TransformSetter setter);

  // Reads the start value and derives the change (the end is taken as an
  // offset from the start when `relative`).
  void Startup(bool relative);
  // Turns the tween around: the given end becomes the start (an offset from
  // the current value when `relative`), the current value the end, and the
  // start is applied at once.
  void SetFrom(bool relative);
  // Applies the value after `cycle` whole cycles plus `eased` of the next one.
  // `incremental` continues each cycle from the previous end.
  void Apply(float eased, int cycle, bool incremental) const;

  // The axis (0..2) of a turn about one local axis written straight to a
  // transform (the endless spins of pickups and props), or -1. Known after
  // Startup.
  int SpinAxis() const { return spinAxis_; }
  // What such a spin needs to turn: its transform, axis and angles.
  struct Turn {
    Transform* transform;
    float start;
    float change;
    int axis;
    // Apply for the spin: one angle, one sine and cosine.
    void Apply(float eased) const;
  };
  Turn SpinTurn() const { return {transform_, start_[spinAxis_], change_[spinAxis_], spinAxis_}; }
  void ApplySpin(float eased) const { SpinTurn().Apply(eased); }

 private:
  using Values = std::array<float, 4>;
  using Access = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<int>, TweenAccessor<ml::Vec2>,
                              TweenAccessor<ml::Vec3>, TweenAccessor<ml::Color>, TweenAccessor<ml::Quat>>;

  Values Read() const;
  void Write(const Values& v) const;
  void DeriveChange();
  void FindSpinAxis();
  void WrapEulerChange();
  void StartupPath(bool relative);
  void FromPath(bool relative);
  void ApplyQuat(float eased, int cycle, bool incremental) const;
  void ApplyPath(float eased, int cycle, bool incremental) const;
  void ApplyInt(float eased, int cycle, bool incremental) const;
  void SetVec3(ml::Vec3 v) const;
  void SetQuat(ml::Quat q) const;

  // What Apply reads every frame comes first.
  Kind kind_ = Kind::None;
  RotateMode rotateMode_ = RotateMode::Fast;
  TransformSetter setter_ = TransformSetter::None;
  int8_t spinAxis_ = -1;
  Transform* transform_ = nullptr;
  Values start_{};
  Values change_{};
  Values end_{};
  Access access_;
  int64_t intStart_ = 0;
  int64_t intEnd_ = 0;
  int64_t intChange_ = 0;
  // Paths only: the given waypoints and the polyline built at startup.
  struct PathData {
    std::vector<ml::Vec3> waypoints;
    bool closed = false;
    TweenPath path;
  };
  std::unique_ptr<PathData> path_;
};

}  // namespace ml
