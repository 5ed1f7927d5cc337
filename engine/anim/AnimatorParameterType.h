/*
 * Names the four kinds of value an animator parameter can hold.
 */
#pragma once

namespace ml {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

}  // namespace ml
