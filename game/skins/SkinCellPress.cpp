/*
 * Runs a cell's two press tweens so that they never pull at the same scale together: starting
 * either one first kills both.
 */
#include "game/skins/SkinCellPress.h"

#include "engine/tween/TransformTweens.h"

namespace ml::SkinCellPress {

void Stop(Tween& down, Tween& up) {
  down.Kill(false);
  up.Kill(false);
}

void Down(Transform& button, Tween& down, Tween& up) {
  Stop(down, up);
  down = TransformTweens::Scale(button, PRESSED_SCALE, DOWN_SECONDS);
}

void Up(Transform& button, Tween& down, Tween& up) {
  Stop(down, up);
  up = TransformTweens::Scale(button, 1.f, UP_SECONDS).SetEase(Ease::OutBounce);
}

}  // namespace ml::SkinCellPress
