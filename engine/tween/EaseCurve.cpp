/*
 * Keeps its keys sorted by time however they are added, and evaluates by finding the two keys
 * around a time and blending their values and slopes. A curve without keys returns the time
 * itself.
 */
#include "engine/tween/EaseCurve.h"

#include <algorithm>
#include <utility>

namespace ml {

EaseCurve::EaseCurve(std::initializer_list<Key> keys) : keys_(keys) { SortKeys(); }

EaseCurve::EaseCurve(std::vector<Key> keys) : keys_(std::move(keys)) { SortKeys(); }

EaseCurve EaseCurve::Linear() { return EaseCurve{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}; }

void EaseCurve::AddKey(Key key) {
  keys_.push_back(key);
  SortKeys();
}

void EaseCurve::SortKeys() {
  // Stable, so of two keys at one time the one added last stays last; just past that time Evaluate
  // starts from its value, which makes a step.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float EaseCurve::Evaluate(float time) const {
  if (keys_.empty()) return time;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float u = (time - a.time) / span;
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  const float h10 = u3 - 2.0f * u2 + u;
  const float h01 = -2.0f * u3 + 3.0f * u2;
  const float h11 = u3 - u2;
  // Tangents are slopes per unit of time, so span scales them to the 0..1 range of u.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace ml
