/*
 * Maps each frame section to a short fixed label; the returned views point at string literals, so
 * they stay valid for the whole run and need no copying.
 */
#include "engine/loop/FrameTiming.h"

namespace ml {

std::string_view FrameSectionName(FrameSection section) {
  switch (section) {
    case FrameSection::Input: return "input";
    case FrameSection::FixedSteps: return "physics";
    case FrameSection::Update: return "update";
    case FrameSection::Routines: return "routines";
    case FrameSection::Tweens: return "tweens";
    case FrameSection::Animators: return "animators";
    case FrameSection::LateUpdate: return "lateUpdate";
    case FrameSection::UILayout: return "ui";
    case FrameSection::Render: return "render";
    case FrameSection::EndOfFrame: return "endOfFrame";
    case FrameSection::COUNT: break;
  }
  // Reached for COUNT and for values cast from outside the enum.
  return "?";
}

}  // namespace ml
