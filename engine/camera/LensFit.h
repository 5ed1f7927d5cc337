#pragma once

namespace ml {

// Shots are framed on a portrait 9:16 screen. On a narrower (taller) screen
// the same vertical view would crop the sides of the course, so the lens
// opens up vertically until the horizontal view matches the framed one.
// At 9:16 and wider the framed vertical view is kept as it is.
struct LensFit {
  static constexpr float FRAMED_ASPECT = 9.f / 16.f;  // width / height

  // The vertical field of view (degrees) to show at `aspect` for a shot
  // framed with `framedFov` at `framedAspect`.
  static float VerticalFieldOfView(float framedFov, float aspect, float framedAspect = FRAMED_ASPECT);
};

}  // namespace ml
