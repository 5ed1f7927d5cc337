/*
 * Turns a point in time into eased progress with small functions for the curve shapes, and
 * converts curves to and from their names. Evaluate sends the elastic curves straight to their
 * functions, since these need the real duration, and gives the others a time clamped to 0..1. An
 * in-out curve plays an in shape over the first half and an out shape over the second, meeting at
 * 0.5. Nothing here keeps state, so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/PortableMath.h"

namespace ml::Eases {
namespace {

constexpr float HALF_PI = Mathf::PI * 0.5f;
constexpr float TWO_PI = Mathf::PI * 2.0f;
// InOutBack scales the overshoot so the two halves peak like In/OutBack.
constexpr float IN_OUT_BACK_SCALE = 1.525f;
// Elastic period as a share of the duration when none is given.
constexpr float ELASTIC_PERIOD_SHARE = 0.3f;
constexpr float IN_OUT_ELASTIC_PERIOD_SHARE = 0.3f * 1.5f;

// Four parabolas of the same steepness, each shifted to its own low point, meet at 1 where t is
// 1/D, 2/D and 2.5/D. N is D squared, so the first ends at N / (D * D) = 1; the second starts
// 0.5/D from its centre, which gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float N = 7.5625f;
  constexpr float D = 2.75f;
  if (t < 1.0f / D) return N * t * t;
  if (t < 2.0f / D) {
    t -= 1.5f / D;
    return N * t * t + 0.75f;
  }
  if (t < 2.5f / D) {
    t -= 2.25f / D;
    return N * t * t + 0.9375f;
  }
  t -= 2.625f / D;
  return N * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

float InOutBounce(float t) { return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f; }

// Phase shift of an elastic curve; amplitudes below 1 are raised to 1.
float ElasticShift(float& amplitude, float period) {
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    // A quarter period is what the formula below gives for amplitude 1, as the arcsine of 1 is a
    // quarter turn.
    return period / 4.0f;
  }
  // With this shift, amplitude * sin(shift * TWO_PI / period) equals 1, which makes the out curve
  // start at 0 and the in curve end at 1.
  return period / TWO_PI * PortableMath::Asin(1.0f / amplitude);
}

float InElastic(float time, float duration, float amplitude, float period) {
  if (time <= 0.0f) return 0.0f;
  float t = time / duration;
  if (t >= 1.0f) return 1.0f;
  // A period of 0 means unset; a tween of 2 seconds then swings with a period of 0.6 seconds.
  if (period == 0.0f) period = duration * ELASTIC_PERIOD_SHARE;
  const float s = ElasticShift(amplitude, period);
  t -= 1.0f;
  return -(amplitude * PortableMath::Pow(2.0f, 10.0f * t) * PortableMath::Sin((t * duration - s) * TWO_PI / period));
}

float OutElastic(float time, float duration, float amplitude, float period) {
  if (time <= 0.0f) return 0.0f;
  const float t = time / duration;
  if (t >= 1.0f) return 1.0f;
  if (period == 0.0f) period = duration * ELASTIC_PERIOD_SHARE;
  const float s = ElasticShift(amplitude, period);
  return amplitude * PortableMath::Pow(2.0f, -10.0f * t) * PortableMath::Sin((t * duration - s) * TWO_PI / period) +
         1.0f;
}

float InOutElastic(float time, float duration, float amplitude, float period) {
  if (time <= 0.0f) return 0.0f;
  // Time is counted in halves here, so t runs from 0 to 2 and the subtraction below puts the
  // midpoint at 0, where both branches give 0.5.
  float t = time / (duration * 0.5f);
  if (t >= 2.0f) return 1.0f;
  if (period == 0.0f) period = duration * IN_OUT_ELASTIC_PERIOD_SHARE;
  const float s = ElasticShift(amplitude, period);
  t -= 1.0f;
  const float wave = PortableMath::Sin((t * duration - s) * TWO_PI / period);
  if (t < 0.0f) return -0.5f * (amplitude * PortableMath::Pow(2.0f, 10.0f * t) * wave);
  return amplitude * PortableMath::Pow(2.0f, -10.0f * t) * wave * 0.5f + 1.0f;
}

// The cubic dips below 0 until t reaches s / (s + 1), about 0.63 for an s of 1.70158, and then
// climbs to 1.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

float OutBack(float t, float s) {
  t -= 1.0f;
  return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float InOutBack(float t, float s) {
  s *= IN_OUT_BACK_SCALE;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
  t -= 2.0f;
  return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0;
// OutExpo pins its end to 1 for the same reason.
float InExpo(float t) { return t <= 0.0f ? 0.0f : PortableMath::Pow(2.0f, 10.0f * (t - 1.0f)); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - PortableMath::Pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * PortableMath::Pow(2.0f, 10.0f * (t - 1.0f));
  return 0.5f * (2.0f - PortableMath::Pow(2.0f, -10.0f * (t - 1.0f)));
}

// The Max keeps the square root's argument from dropping below 0, which would give NaN.
float InCirc(float t) { return 1.0f - std::sqrt(Mathf::Max(0.0f, 1.0f - t * t)); }
float OutCirc(float t) {
  t -= 1.0f;
  return std::sqrt(Mathf::Max(0.0f, 1.0f - t * t));
}
float InOutCirc(float t) {
  t *= 2.0f;
  if (t < 1.0f) return -0.5f * (std::sqrt(Mathf::Max(0.0f, 1.0f - t * t)) - 1.0f);
  t -= 2.0f;
  return 0.5f * (std::sqrt(Mathf::Max(0.0f, 1.0f - t * t)) + 1.0f);
}

// t^n by multiplication: the polynomial eases run for every tween every frame.
float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}
float InPow(float t, int n) { return Power(t, n); }
// The in curve turned around in time and value: for n = 3 and t = 0.5 it gives 1 - 0.125 = 0.875.
float OutPow(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPow(float t, int n) {
  return t < 0.5f ? 0.5f * InPow(t * 2.0f, n) : 0.5f + 0.5f * OutPow(t * 2.0f - 1.0f, n);
}

float Polynomial(Ease ease, float t) {
  switch (ease) {
    case Ease::InQuad: return t * t;
    // Equal to 1 - (1 - t)^2, multiplied out.
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    default: return t;
  }
}

// The position in this list is the enum's numeric value, which Name and FromName rely on through a
// cast, so a curve must be added at the same place in both. Fewer than 31 names would still
// compile and leave empty ones at the end.
constexpr std::array<std::string_view, 31> NAMES = {
    "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",  "OutElastic",
    "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, hence the cast where char is
    // signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
  if (duration <= 0.0f) return 1.0f;
  switch (ease) {
    // These take the raw time because their period is in the duration's unit, and they handle
    // times outside the range themselves.
    case Ease::InElastic: return InElastic(time, duration, overshootOrAmplitude, period);
    case Ease::OutElastic: return OutElastic(time, duration, overshootOrAmplitude, period);
    case Ease::InOutElastic: return InOutElastic(time, duration, overshootOrAmplitude, period);
    default: break;
  }
  // A time of 0.5 in a duration of 2 becomes 0.25; times outside the duration hold the value at
  // its nearer end.
  const float t = Mathf::Clamp01(time / duration);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - PortableMath::Cos(t * HALF_PI);
    case Ease::OutSine: return PortableMath::Sin(t * HALF_PI);
    case Ease::InOutSine: return -0.5f * (PortableMath::Cos(Mathf::PI * t) - 1.0f);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return OutCirc(t);
    case Ease::InOutCirc: return InOutCirc(t);
    case Ease::InBack: return InBack(t, overshootOrAmplitude);
    case Ease::OutBack: return OutBack(t, overshootOrAmplitude);
    case Ease::InOutBack: return InOutBack(t, overshootOrAmplitude);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOutBounce(t);
    default: return Polynomial(ease, t);
  }
}

std::string_view Name(Ease ease) {
  const auto i = static_cast<size_t>(ease);
  // A value outside the enum gives an empty view rather than a read past the list.
  return i < NAMES.size() ? NAMES[i] : std::string_view{};
}

std::optional<Ease> FromName(std::string_view name) {
  for (size_t i = 0; i < NAMES.size(); ++i) {
    if (EqualsIgnoreCase(NAMES[i], name)) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace ml::Eases
