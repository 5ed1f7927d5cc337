#pragma once
#include "engine/tween/Ease.h"

namespace ml {

class Label;
class Transform;

// The floating number's motion: pops from scale 0 to 1 (0.3 s, OutBack),
// moves its local y by `deltaY` over 0.8 s, and fades its label out over
// 0.3 s once 0.8 s have passed. It then stays, transparent.
void PopMoveAndFade(Transform& t, Label* label, float deltaY, Ease moveEase);

}  // namespace ml
