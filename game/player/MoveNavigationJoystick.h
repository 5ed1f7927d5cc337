#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class CanvasGroup;

// The on-screen walking hint: a finger slides around a closed path of way
// points (the children of the path object, in order) and the hint fades out.
class MoveNavigationJoystick : public Behaviour {
 public:
  // Starts over from the path's start point every time.
  void Animate();
  // Stops the finger where it is.
  void StopAnimate();

  void Fields(FieldVisitor& f) override;

  static constexpr float LAP_SECONDS = 2.f;
  static constexpr float FADE_DELAY_SECONDS = 4.f;
  static constexpr float FADE_SECONDS = 2.f;

 private:
  Ref<SceneObject> _finger;
  Ref<SceneObject> _fingerPath;
  Ref<CanvasGroup> _canvasGroup;
};

}  // namespace ml
