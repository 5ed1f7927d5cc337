#pragma once
#include <functional>
#include <optional>
#include <string_view>

namespace ml {

// The standard easing curves. Every curve maps 0 to 0 and 1 to 1; Back and
// Elastic overshoot in between.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// A custom curve: normalized time in [0, 1] to eased progress.
using EaseFunction = std::function<float(float)>;

namespace Eases {

// Back overshoot, also the default elastic amplitude.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;
// Elastic period 0 stands for a period proportional to the duration.
inline constexpr float DEFAULT_PERIOD = 0.0f;

// `time` runs from 0 to `duration`; the elastic period is in the same unit as
// the duration. A duration of 0 or less evaluates as finished.
float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = DEFAULT_OVERSHOOT,
               float period = DEFAULT_PERIOD);
// Normalized form: time and duration of 1.
inline float Evaluate(Ease ease, float t) { return Evaluate(ease, t, 1.0f); }

// Names as content files write them ("OutBack"); matching ignores case.
std::string_view Name(Ease ease);
std::optional<Ease> FromName(std::string_view name);

}  // namespace Eases
}  // namespace ml
