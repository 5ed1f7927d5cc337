#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace ml {

// The parts of a frame whose CPU time the engine can measure, in frame order.
enum class FrameSection : uint8_t {
  Input,
  FixedSteps,  // FixedUpdate and physics, all steps of the frame
  Update,      // Start and Update
  Routines,
  Tweens,
  Animators,
  LateUpdate,
  UILayout,
  Render,
  EndOfFrame,  // destruction and scene loads
  COUNT
};

std::string_view FrameSectionName(FrameSection section);

// Seconds each section of one frame took.
struct FrameTiming {
  std::array<double, static_cast<size_t>(FrameSection::COUNT)> seconds{};
  double& operator[](FrameSection s) { return seconds[static_cast<size_t>(s)]; }
  double operator[](FrameSection s) const { return seconds[static_cast<size_t>(s)]; }
  double Total() const {
    double t = 0;
    for (double s : seconds) t += s;
    return t;
  }
};

}  // namespace ml
