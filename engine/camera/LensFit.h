#pragma once

namespace ml {

// Shots are framed on a portrait 9:16 screen. On a narrower (taller) screen
// the same vertical view would crop the sides of the course, so the lens
// opens up vertically until the horizontal view matches the framed one.
// Where the extra view goes is the shot's choice: the lens shifts so that
// one row of the framed picture keeps its place on the screen (a runner
// framed in the lower third stays there, and the extra view is mostly the
// road ahead). At 9:16 and wider the framed lens is kept as it is.
struct LensFit {
  static constexpr float FRAMED_ASPECT = 9.f / 16.f;  // width / height

  // The vertical field of view (degrees) to show at `aspect` for a shot
  // framed with `framedFov` at `framedAspect`.
  static float VerticalFieldOfView(float framedFov, float aspect, float framedAspect = FRAMED_ASPECT);
  // The vertical lens shift (in view heights, as Camera::SetLensShift takes
  // it) that keeps the framed row at viewport height `keptRow` (0 bottom,
  // 1 top) in place at `aspect`; 0.5 shares the extra view evenly.
  static float VerticalShift(float keptRow, float aspect, float framedAspect = FRAMED_ASPECT);
};

}  // namespace ml
