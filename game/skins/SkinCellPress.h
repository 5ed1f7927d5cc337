#pragma once
#include "engine/tween/Tween.h"

namespace ml {

class Transform;

// The press feel shared by the skin cells: a finger down shrinks the button,
// a finger up bounces it back; each starts from wherever the other left it.
namespace SkinCellPress {

inline constexpr float PRESSED_SCALE = 0.88f;
inline constexpr float DOWN_SECONDS = 0.2f;
inline constexpr float UP_SECONDS = 0.4f;

void Stop(Tween& down, Tween& up);
void Down(Transform& button, Tween& down, Tween& up);
void Up(Transform& button, Tween& down, Tween& up);

}  // namespace SkinCellPress
}  // namespace ml
