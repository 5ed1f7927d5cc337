#pragma once
#include <initializer_list>
#include <vector>

namespace ml {

// A keyed curve (time, value, tangents) evaluated with cubic Hermite
// segments, for eases that designers shape by hand. Before the first key it
// holds the first value, after the last key the last value.
class EaseCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
  };

  EaseCurve() = default;
  EaseCurve(std::initializer_list<Key> keys);
  explicit EaseCurve(std::vector<Key> keys);

  // A straight line from (0, 0) to (1, 1).
  static EaseCurve Linear();

  float Evaluate(float time) const;
  float operator()(float time) const { return Evaluate(time); }

  const std::vector<Key>& Keys() const { return keys_; }
  void AddKey(Key key);

 private:
  void SortKeys();
  std::vector<Key> keys_;
};

}  // namespace ml
